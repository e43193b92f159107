#include "ffmpeg_sources.h"

#include <QSysInfo>

namespace {

ArchiveSource withSha256File(const QString& address)
{
    return { QUrl(address), QUrl(address + QStringLiteral(".sha256")) };
}

} // namespace

FFmpegSources FFmpegSources::defaults()
{
    // Both publishers put "<archive address>.sha256" beside every archive they serve.
    const QString macArchitecture = QSysInfo::buildCpuArchitecture() == QLatin1String("arm64")
        ? QStringLiteral("arm64")
        : QStringLiteral("amd64");
    const QString mac = QStringLiteral("https://ffmpeg.martin-riedl.de/redirect/latest/macos/%1/release/")
                            .arg(macArchitecture);
    const QString windows = QStringLiteral("https://www.gyan.dev/ffmpeg/builds/");

    FFmpegSources sources;
    sources.macFFprobe = withSha256File(mac + QStringLiteral("ffprobe.zip"));
    sources.macFFmpeg = withSha256File(mac + QStringLiteral("ffmpeg.zip"));
    sources.windowsEssentials = withSha256File(windows + QStringLiteral("ffmpeg-release-essentials.zip"));
    sources.windowsFull = withSha256File(windows + QStringLiteral("ffmpeg-release-full.7z"));
    return sources;
}
