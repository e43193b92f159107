/*
 * Puts together the archive addresses from a fixed base per system and a file name; nothing is
 * fetched here.
 */
#include "ffmpeg_sources.h"

#include <QSysInfo>

FFmpegSources FFmpegSources::defaults()
{
    // Any architecture but arm64 gets the amd64 archives. The value belongs to the build, so an
    // Intel build running on an ARM Mac also asks for amd64.
    const QString macArchitecture = QSysInfo::buildCpuArchitecture() == QLatin1String("arm64")
        ? QStringLiteral("arm64")
        : QStringLiteral("amd64");
    const QString mac = QStringLiteral("https://ffmpeg.martin-riedl.de/redirect/latest/macos/%1/release/")
                            .arg(macArchitecture);
    const QString windows = QStringLiteral("https://www.gyan.dev/ffmpeg/builds/");

    FFmpegSources sources;
    sources.macFFprobe = QUrl(mac + QStringLiteral("ffprobe.zip"));
    sources.macFFmpeg = QUrl(mac + QStringLiteral("ffmpeg.zip"));
    sources.windowsEssentials = QUrl(windows + QStringLiteral("ffmpeg-release-essentials.zip"));
    sources.windowsFull = QUrl(windows + QStringLiteral("ffmpeg-release-full.7z"));
    return sources;
}
