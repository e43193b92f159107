/*
 * Prepares what a FindFFmpeg needs in a test: preferences, a program to find and download sources
 * on a local server. One of the prefsFor overloads must run before findFFmpeg, temp or
 * installFolder, as these dereference prefs. Archives are served under the same paths that the
 * sources name.
 */
#include "find_ffmpeg_setup.h"

#include "test_files.h"

#include <QDir>

FindFFmpegSetup::FindFFmpegSetup()
    : working(root.filePath(QStringLiteral("working")))
{
    writeProgram(working, workingProgram);
}

Prefs& FindFFmpegSetup::prefsFor(const QString& systemName)
{
    prefsFor(testPlatform(systemName, root.path()));
    prefs->setText(QStringLiteral("FFmpeg"), working);
    prefs->setText(QStringLiteral("FFprobe"), working);
    return *prefs;
}

Prefs& FindFFmpegSetup::prefsFor(const Platform& platform)
{
    // This replaces the Prefs of an earlier call, so references returned by that call must not be
    // used any more.
    prefs = std::make_unique<Prefs>(platform);
    return *prefs;
}

std::unique_ptr<FindFFmpeg> FindFFmpegSetup::findFFmpeg(const QStringList& resourceFolders)
{
    const auto source = [this](const QString& path) {
        return ArchiveSource { server.url(path), server.url(path + QStringLiteral(".sha256")) };
    };
    FFmpegSources sources { source("/mac/ffprobe.zip"), source("/mac/ffmpeg.zip"),
        source("/win/essentials.zip"), source("/win/full.7z"), true };
    return std::make_unique<FindFFmpeg>(nullptr, *prefs, AppContext(resourceFolders), sources);
}

void FindFFmpegSetup::serveArchive(
    const QString& path, const QByteArray& archive, const QByteArray& checksumFile)
{
    server.serve(path, archive);
    // A null checksum leaves the .sha256 path unserved, so it answers 404; an empty but non-null
    // one is served as an empty file.
    if (!checksumFile.isNull())
        server.serve(path + QStringLiteral(".sha256"), checksumFile);
}

QString FindFFmpegSetup::temp(const QString& name) const
{
    return QDir(prefs->platform().tempFolder).filePath(name);
}

QString FindFFmpegSetup::installFolder() const
{
    return QDir(prefs->settingsFolder()).filePath(QStringLiteral("FFmpeg"));
}
