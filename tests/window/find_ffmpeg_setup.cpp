/*
 * Sets up a FindFFmpeg whose files lie in a temporary folder and whose downloads come from a local
 * server. One of the prefsFor() calls has to come first, because findFFmpeg(), temp() and
 * installFolder() all read the prefs it makes.
 */
#include "find_ffmpeg_setup.h"

#include "ffmpeg_test_files.h"
#include "sandbox_platform.h"
#include "test_files.h"

#include <QDir>

FindFFmpegSetup::FindFFmpegSetup()
    : working(root.filePath(QStringLiteral("working")))
{
    writeProgram(working, workingProgram);
}

Prefs& FindFFmpegSetup::prefsFor(const QString& systemName)
{
    prefsFor(injectedPlatform(systemName, root.path()));
    prefs->setText(SettingKey::FFmpeg, working);
    prefs->setText(SettingKey::FFprobe, working);
    return *prefs;
}

Prefs& FindFFmpegSetup::prefsFor(const Platform& platform)
{
    // Replaces the earlier Prefs, so references to it, and a FindFFmpeg built on it, must no
    // longer be used.
    prefs = std::make_unique<Prefs>(platform);
    return *prefs;
}

std::unique_ptr<FindFFmpeg> FindFFmpegSetup::findFFmpeg(const QStringList& resourceFolders)
{
    FFmpegSources sources { server.url("/mac/ffprobe.zip"), server.url("/mac/ffmpeg.zip"),
        server.url("/win/essentials.zip"), server.url("/win/full.7z"), true };
    return std::make_unique<FindFFmpeg>(nullptr, *prefs, AppContext(resourceFolders), sources);
}

void FindFFmpegSetup::serveArchive(
    const QString& path, const QByteArray& archive, const QByteArray& checksumFile)
{
    server.serve(path, archive);
    // Null means no checksum file; an empty but non-null array is still served, as an empty file.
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
