/*
 * Checks that the FFmpeg and FFprobe paths in the preferences work, and lets the user mend them by
 * a download or by picking a file. The public constructor first stores its arguments through the
 * private one and then runs the discovery, so boxes may open before it returns; withoutDiscovery
 * stops after the storing. Discovery and picker both judge a path by tryFFmpeg alone, and the
 * picker saves a path only once it has passed.
 */
#include "find_ffmpeg.h"

#include "downloadinfo.h"
#include "ffmpeg/program_probe.h"
#include "prefs/prefs.h"
#include "window/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString buildsPage = QStringLiteral("https://ffmpeg.org/download.html");

// The folder part of a path, as splitting it at its last separator gives it; empty for a bare name.
QString folderOf(const QString& path, const Platform& platform)
{
    int end = path.lastIndexOf('/');
    // A backslash separates folders on Windows only; elsewhere it may be part of a file name.
    if (platform.isWindows())
        end = std::max(end, path.lastIndexOf('\\'));
    if (end < 0)
        return {};
    // The cut keeps the separator and the loop then trims it, stopping at one character so that
    // the root survives: "/usr/bin/ffmpeg" gives "/usr/bin", and "/ffmpeg" gives "/".
    QString folder = path.left(end + 1);
    while (folder.size() > 1 && (folder.endsWith('/') || folder.endsWith('\\')))
        folder.chop(1);
    return folder;
}

// "FFprobe" beside the picked program; where no such file exists, the names FFprobe really has
// on a file system that tells upper from lower case. The chooser gives paths with "/" on every
// platform, and so does this.
QString ffprobeBeside(const QString& ffmpeg, const Platform& platform)
{
    const QDir folder = QFileInfo(ffmpeg).dir();
    QStringList names { QStringLiteral("FFprobe"), QStringLiteral("ffprobe") };
    if (platform.isWindows())
        names << QStringLiteral("ffprobe.exe");
    for (const QString& name : names)
        if (QFileInfo::exists(folder.filePath(name)))
            return folder.filePath(name);
    // With none of the names present the caller still gets a full path to probe, not an empty one.
    return folder.filePath(names.first());
}

} // namespace

FindFFmpeg::FindFFmpeg(QWidget* parent, Prefs& prefs, AppContext context, FFmpegSources sources, NoDiscovery)
    : parent_(parent)
    , prefs_(prefs)
    , context_(std::move(context))
    , sources_(std::move(sources))
{
}

FindFFmpeg::FindFFmpeg(QWidget* parent, Prefs& prefs, AppContext context, FFmpegSources sources)
    : FindFFmpeg(parent, prefs, std::move(context), std::move(sources), NoDiscovery())
{
    discover();
}

std::unique_ptr<FindFFmpeg> FindFFmpeg::withoutDiscovery(
    QWidget* parent, Prefs& prefs, AppContext context, FFmpegSources sources)
{
    // Plain new, because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<FindFFmpeg>(
        new FindFFmpeg(parent, prefs, std::move(context), std::move(sources), NoDiscovery()));
}

// Defined here, where downloadinfo is a complete type; the header only declares it, and unique_ptr
// needs the whole class to delete it.
FindFFmpeg::~FindFFmpeg() = default;

bool FindFFmpeg::tryFFmpeg(const QString& path) const
{
    return programAnswersVersion(path, prefs_.platform());
}

bool FindFFmpeg::askuser(const QString& message, const QString& title, const QString& defaultButton)
{
    return Dialogs::instance().question(parent_, title, message, defaultButton == QLatin1String("Yes"));
}

void FindFFmpeg::warnuser(const QString& message, const QString& title)
{
    Dialogs::instance().about(parent_, title, message);
}

void FindFFmpeg::discover()
{
    const bool ffmpegWorks = tryFFmpeg(prefs_.text(SettingKey::FFmpeg));
    const bool ffprobeWorks = tryFFmpeg(prefs_.text(SettingKey::FFprobe));
    if (ffmpegWorks && ffprobeWorks)
        return;

    const QString system = prefs_.platform().systemName.toLower();
    // Only system names containing "darwin" or "windows", in any case, go on to the download
    // question.
    if (!system.contains(QLatin1String("darwin")) && !system.contains(QLatin1String("windows"))) {
        // No builds are fetched here; offering a download would promise what cannot happen.
        warnuser(QStringLiteral("FFmpeg and/or FFprobe could not be found.\n"
                                "Install them with your system's package manager "
                                "(for example \"sudo apt install ffmpeg\"),\n"
                                "or choose them with \"Pick FFmpeg\" in the \"Setup\" menu."));
        return;
    }
    if (askuser(QStringLiteral("FFmpeg and/or FFprobe could not be found\n"
                               "Shall I download and install it?\n"
                               "(Nothing will work without it!)\n"
                               "It might take a while,\n"
                               "but I'll warn you when it's done.)"))) {
        // Handles pending events, such as repainting where the question box stood, before the
        // download begins.
        QCoreApplication::processEvents();
        downloadFFmpeg();
    }
}

void FindFFmpeg::pickFFmpeg()
{
    const Platform& platform = prefs_.platform();
    const QString filter = platform.systemName == QLatin1String("Windows")
        ? QStringLiteral("FFmpeg (FFmpeg.*)")
        : QStringLiteral("FFmpeg (ffmpeg)");
    // The chooser opens in the folder of the current FFmpeg preference; a bare name such as
    // "ffmpeg" passes an empty folder.
    const QString picked = Dialogs::instance().openFileName(
        parent_, QStringLiteral("Pick FFmpeg:"), folderOf(prefs_.text(SettingKey::FFmpeg), platform), filter);
    // Without a choice both preferences stay as they were and no message appears.
    if (picked.isEmpty())
        return;

    const QString ffprobe = ffprobeBeside(picked, platform);
    bool ffmpegFound = false;
    bool ffprobeFound = false;
    // Each program is probed and saved on its own: if FFmpeg works but the FFprobe beside it does
    // not, the new FFmpeg is kept, the old FFprobe preference stays, and the failure message below
    // is shown.
    if (tryFFmpeg(picked)) {
        prefs_.setText(SettingKey::FFmpeg, picked);
        ffmpegFound = true;
    }
    if (tryFFmpeg(ffprobe)) {
        prefs_.setText(SettingKey::FFprobe, ffprobe);
        ffprobeFound = true;
    }

    if (ffmpegFound && ffprobeFound) {
        warnuser(QStringLiteral("Ok, seems to work!"), QStringLiteral("happy happy joy joy"));
        return;
    }
    // The tags make the message box treat this as rich text, where a plain line feed would not
    // break the line; hence <br>.
    warnuser(QStringLiteral("FFmpeg / FFprobe could not be found!<br>Download it from here:<br><br>")
        + QStringLiteral("<a href=\"%1\">FFmpeg builds for your system</a>").arg(buildsPage)
        + QStringLiteral("<br><br>See the manual about installing it."));
}
