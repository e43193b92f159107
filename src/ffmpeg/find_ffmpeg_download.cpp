// FindFFmpeg: fetching the ready-made builds and installing them.

#include "find_ffmpeg.h"

#include "download_progress.h"
#include "downloadinfo.h"
#include "https_get.h"
#include "prefs/prefs.h"
#include "seven_zip.h"
#include "sha256_check.h"
#include "synced_file.h"
#include "zip_file_with_permissions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString manualInstall
    = QStringLiteral("Something went wrong, please install FFmpeg / FFprobe manually!");

// Flushed at once, because standard output is held back in a buffer when it goes to a pipe or
// file.
void printLine(const QString& line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

} // namespace

// May be called with no dialog open: download() calls it on every outcome, also when the request
// failed before the dialog was made.
void FindFFmpeg::closeDownloadInfo()
{
    if (downloadinfo_)
        downloadinfo_->close();
    downloadinfo_.reset();
}

// Streams the body into target through two callbacks that run only while httpsGet() does, which is
// why they can capture the locals by reference. Returns true when the whole body arrived and the
// file closed without error. Otherwise it discards what was written, shows one message chosen by
// the outcome and returns false.
bool FindFFmpeg::download(const QUrl& address, const QString& target)
{
    const QString prefix = downloadPrefix(target);
    SyncedFile file(target);
    // Stays false when the request ends before begin() or the file cannot be opened, so that
    // discard() is called only for a file this call opened.
    bool opened = false;
    qint64 chunksWritten = 0;
    qint64 bytesWritten = 0;
    qint64 length = 0;

    BodyHandler handler;
    // Runs once, after a success status is known, so a refused address or an error page brings up
    // no dialog and opens no file.
    handler.begin = [&](qint64 contentLength, QString& error) {
        length = contentLength;
        downloadinfo_ = std::make_unique<downloadinfo>(parent_);
        downloadinfo_->show();
        downloadinfo_->showpercentage(QString());
        printLine(QStringLiteral("saving to ") + QFileInfo(target).absoluteFilePath());
        opened = file.open();
        // Set on success too; httpsGet() uses the text only when the callback returns false.
        error = file.errorString();
        return opened;
    };
    handler.write = [&](const QByteArray& chunk, QString& error) {
        // Shown before the counters move, so the text tells what is already written. With a length
        // of 81920 bytes the first chunk shows 0% and the tenth 9 × 100 × 8192 / 81920 = 90%.
        downloadinfo_->showpercentage(progressText(prefix, chunksWritten, bytesWritten, length));
        ++chunksWritten;
        bytesWritten += chunk.size();
        const bool written = file.write(chunk);
        error = file.errorString();
        return written;
    };

    const HttpsGetResult result = httpsGet(address, sources_.plainHttpOnLoopback, handler);
    bool complete = result.outcome == HttpsGetResult::Received;
    QString writeError = result.error;
    // A failed close spoils a body that arrived in full. The outcome is still Received then, so
    // the error text is taken from the file and the switch below handles Received as a write
    // failure.
    if (complete && !file.close()) {
        complete = false;
        writeError = file.errorString();
    }
    // Closed before the warnings below, so that none of them appears beside a progress dialog.
    closeDownloadInfo();
    if (complete)
        return true;
    if (opened)
        file.discard();

    switch (result.outcome) {
    case HttpsGetResult::NotHttps:
        warnuser(QStringLiteral("Refused to download from %1: only HTTPS addresses are allowed.")
                     .arg(result.refusedUrl.toDisplayString()));
        break;
    case HttpsGetResult::RequestFailed:
        warnuser(QStringLiteral("Something went wrong downloading..."));
        break;
    case HttpsGetResult::HttpError:
        warnuser(QStringLiteral("Download failed: status code %1\n%2")
                     .arg(result.statusCode)
                     .arg(QString::fromUtf8(result.body)));
        break;
    case HttpsGetResult::BrokenOff:
        warnuser(QStringLiteral("The download from %1 broke off: %2\nThe incomplete file was deleted.")
                     .arg(address.toDisplayString(), result.error));
        break;
    case HttpsGetResult::HandlerFailed:
    case HttpsGetResult::Received: // the file could not be closed
        warnuser(QStringLiteral("The download could not be written to %1: %2")
                     .arg(QDir::toNativeSeparators(target), writeError));
        break;
    }
    return false;
}

// Compares the archive's SHA-256 with the digest its publisher serves. An empty expected digest
// stands for every way of not getting one, and it never counts as a match. When this returns false
// the archive has been removed and the user told, so callers just stop.
bool FindFFmpeg::matchesChecksum(const ArchiveSource& source, const QString& archive)
{
    const HttpsGetResult published = httpsGetSmall(source.checksum, sources_.plainHttpOnLoopback);
    const QByteArray expected
        = published.outcome == HttpsGetResult::Received ? digestInChecksumFile(published.body) : QByteArray();
    QString readError;
    // Hashing is skipped when there is nothing to compare with.
    const QByteArray actual = expected.isEmpty() ? QByteArray() : fileSha256(archive, readError);
    if (!expected.isEmpty() && actual == expected)
        return true;

    // Removed in both cases: installForWindows() reuses a full.7z it finds, and would otherwise
    // meet the same bad archive on each attempt.
    QFile::remove(archive);
    const QString name = QFileInfo(archive).fileName();
    if (expected.isEmpty())
        warnuser(QStringLiteral(
            "FFmpeg / FFprobe were not installed: no checksum for %1 could be fetched from %2, "
            "so it cannot be told whether the download is intact. It was deleted.")
                     .arg(name, source.checksum.toDisplayString()));
    else
        warnuser(QStringLiteral("FFmpeg / FFprobe were not installed: %1 does not match the checksum its "
                                "publisher serves (the download is damaged or not the published one). "
                                "It was deleted.")
                     .arg(name));
    return false;
}

// Files are handled with Qt's separator, which every platform takes; the preferences get the
// platform's own, as their defaults have it.
QString FindFFmpeg::installFolder() const
{
    // The settings folder, which the preferences also record as "prefpath".
    return QDir(prefs_.settingsFolder()).filePath(QStringLiteral("FFmpeg"));
}

// The name's ending matters to callers that download: downloadPrefix() picks the dialog's text by
// it.
QString FindFFmpeg::temporaryFile(const QString& name) const
{
    return QDir(prefs_.platform().tempFolder).filePath(name);
}

// Runs the installer for the current system, then tries the programs. The installers show their
// own warnings, so a false from them ends this quietly. On other systems nothing is downloaded and
// only the trial below takes place.
void FindFFmpeg::downloadFFmpeg()
{
    const Platform& platform = prefs_.platform();
    const QString system = platform.systemName.toLower();
    if (system.contains(QLatin1String("darwin")) && !installForMac())
        return;
    // The whole word is needed here: "darwin" contains "win".
    if (system.contains(QLatin1String("windows")) && !installForWindows())
        return;

    // Success is reported for the programs the preferences name at this point, not merely because
    // the steps above returned true.
    if (tryFFmpeg(prefs_.text(QStringLiteral("FFmpeg"))) && tryFFmpeg(prefs_.text(QStringLiteral("FFprobe"))))
        warnuser(QStringLiteral("Ok, FFmpeg / FFprobe are installed!"));
}

// FFprobe goes first, and if it fails FFmpeg is not downloaded. If only FFmpeg fails, the new
// FFprobe and its preference stay.
bool FindFFmpeg::installForMac()
{
    return installMacProgram(sources_.macFFprobe, QStringLiteral("ffprobe"), QStringLiteral("FFprobe"))
        && installMacProgram(sources_.macFFmpeg, QStringLiteral("ffmpeg"), QStringLiteral("FFmpeg"));
}

// Downloads, checks and unpacks one program, trying the applications folder first and the
// program's own folder second. `name` is both the zip's member and the installed file;
// `preference` is the key that receives its path.
bool FindFFmpeg::installMacProgram(
    const ArchiveSource& source, const QString& name, const QString& preference)
{
    const QString archive = temporaryFile(name + QStringLiteral(".zip"));
    // The order is essential: the zip is not opened until its checksum has matched.
    if (!download(source.archive, archive) || !matchesChecksum(source, archive))
        return false;

    ZipFileWithPermissions zip(archive);
    const Platform& platform = prefs_.platform();
    if (zip.extract(name, platform.applicationsFolder)) {
        prefs_.setText(preference, platform.join(platform.applicationsFolder, name));
        return true;
    }
    // "/Applications/" may not be writable by this user: the program's own folder is.
    const QString folder = installFolder();
    if (!QDir().mkpath(folder) || !zip.extract(name, folder)) {
        warnuser(manualInstall + QStringLiteral("\n") + zip.errorString());
        return false;
    }
    // Recorded only after the extraction succeeded, so a failed install leaves the earlier path in
    // the preferences.
    prefs_.setText(preference, platform.join(folder, name));
    return true;
}

// The full build is a fallback for a failed download of the essentials only. If the essentials
// arrive but fail the checksum or the installation, the result is false and the full build is not
// tried.
bool FindFFmpeg::installForWindows()
{
    const QString essentials = temporaryFile(QStringLiteral("essentials.zip"));
    if (download(sources_.windowsEssentials.archive, essentials))
        return matchesChecksum(sources_.windowsEssentials, essentials) && installFromEssentials(essentials);

    // Lets waiting window events run before the second download starts.
    QCoreApplication::processEvents();
    // A full archive left by an earlier attempt is used as it is; the checksum still decides.
    const QString full = temporaryFile(QStringLiteral("full.7z"));
    if (!QFileInfo::exists(full) && !download(sources_.windowsFull.archive, full))
        return false;
    return matchesChecksum(sources_.windowsFull, full) && installFromFull(full);
}

// Copies the two programs out of their sub-folders into the install folder under plain names: a
// member "build/bin/ffmpeg.exe" becomes "ffmpeg.exe".
bool FindFFmpeg::installFromEssentials(const QString& archive)
{
    ZipFileWithPermissions zip(archive);
    QString ffmpeg;
    QString ffprobe;
    for (const QString& member : zip.namelist()) {
        // Matched by ending, as the folders above are not fixed here; if several members match,
        // the last one is taken.
        if (member.endsWith(QLatin1String("ffmpeg.exe")))
            ffmpeg = member;
        if (member.endsWith(QLatin1String("ffprobe.exe")))
            ffprobe = member;
    }
    // Both must be found before anything is written, so an archive with only one of them changes
    // nothing on disk.
    if (ffmpeg.isEmpty() || ffprobe.isEmpty()) {
        warnuser(manualInstall);
        return false;
    }

    const QDir folder(installFolder());
    // mkpath(".") makes the folder itself with any missing parents, and succeeds if it is already
    // there. The first step that fails skips the rest.
    if (!folder.mkpath(QStringLiteral("."))
        || !zip.copyTo(ffmpeg, folder.filePath(QStringLiteral("ffmpeg.exe")))
        || !zip.copyTo(ffprobe, folder.filePath(QStringLiteral("ffprobe.exe")))) {
        warnuser(manualInstall + QStringLiteral("\n") + zip.errorString());
        return false;
    }
    zip.close();
    return true;
}

// Unpacks with the 7za.exe resource, as the full build is a 7-Zip archive and not a zip.
bool FindFFmpeg::installFromFull(const QString& archive)
{
    const std::optional<QString> sevenZip = context_.resource(QStringLiteral("7za.exe"));
    const QString folder = installFolder();
    // Checked before the old programs are deleted below, so a missing tool or folder leaves an
    // earlier installation in place.
    if (!sevenZip || !QDir().mkpath(folder)) {
        warnuser(manualInstall + QStringLiteral("\n")
            + (sevenZip ? QStringLiteral("The folder %1 cannot be made.").arg(folder)
                        : QStringLiteral("7za.exe, which unpacks the archive, is missing.")));
        return false;
    }
    // 7za asks before it replaces a file, and with nobody to answer it stops there: the
    // programs of an earlier installation make way for the new ones.
    for (const QFileInfo& old : QDir(folder).entryInfoList({ QStringLiteral("*.exe") }, QDir::Files))
        QFile::remove(old.absoluteFilePath());

    const ProgramRun run
        = extractExecutables(*sevenZip, QDir::toNativeSeparators(archive), QDir::toNativeSeparators(folder));
    printLine(QString::fromUtf8(run.standardError));
    // Left in place, this archive would be reused by the next installation instead of fetching the
    // latest build.
    QFile::remove(archive);
    return true;
}
