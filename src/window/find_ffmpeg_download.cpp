// FindFFmpeg: fetching the ready-made builds and installing them.

#include "find_ffmpeg.h"

#include "downloadinfo.h"
#include "ffmpeg/download_progress.h"
#include "ffmpeg/https_get.h"
#include "ffmpeg/seven_zip.h"
#include "ffmpeg/sha256_check.h"
#include "ffmpeg/synced_file.h"
#include "ffmpeg/zip_file_with_permissions.h"
#include "prefs/prefs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString manualInstall
    = QStringLiteral("Something went wrong, please install FFmpeg / FFprobe manually!");
// In the temporary folder, readable and writable by this user alone: the checked copies of
// the archives, which are what gets extracted.
const QString checkedFolderTemplate = QStringLiteral("pulsewright-checked-XXXXXX");

// Standard output is buffered in full when it goes to a pipe or a file; the flush makes each line
// appear when it is printed.
void printLine(const QString& line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

} // namespace

// Only `begin` in download() makes the dialog, so a request that fails before the body starts gets
// here with none; hence the null test. Calling this twice does no harm either.
void FindFFmpeg::closeDownloadInfo()
{
    if (downloadinfo_)
        downloadinfo_->close();
    downloadinfo_.reset();
}

// Streams the body into `target` through two callbacks: `begin` shows the dialog and opens the
// file, `write` appends each chunk. True means that the body arrived in full and the file closed
// without error. On failure the user has been warned already, so callers just return or try
// another source. `arrivedFrom` may be null and is set on success only.
bool FindFFmpeg::download(const QUrl& address, const QString& target, QUrl* arrivedFrom)
{
    const QString prefix = downloadPrefix(target);
    SyncedFile file(target);
    // Set by `begin`, so that the clean-up discards the file only if this call managed to open it.
    bool opened = false;
    qint64 chunksWritten = 0;
    qint64 bytesWritten = 0;
    qint64 length = 0;

    BodyHandler handler;
    handler.begin = [&](qint64 contentLength) -> Expected<void, QString> {
        length = contentLength;
        downloadinfo_ = std::make_unique<downloadinfo>(parent_);
        downloadinfo_->show();
        downloadinfo_->showpercentage(QString());
        printLine(QStringLiteral("saving to ") + QFileInfo(target).absoluteFilePath());
        opened = file.open();
        if (!opened)
            return Unexpected(file.errorString());
        return {};
    };
    handler.write = [&](const QByteArray& chunk) -> Expected<void, QString> {
        // Shown before the counters are raised, so the text covers the chunks already written: the
        // first call reports 0 chunks and 0 bytes.
        downloadinfo_->showpercentage(progressText(prefix, chunksWritten, bytesWritten, length));
        ++chunksWritten;
        bytesWritten += chunk.size();
        if (!file.write(chunk))
            return Unexpected(file.errorString());
        return {};
    };

    const HttpsGetResult result = httpsGet(address, sources_.plainHttpOnLoopback, handler);
    bool complete = result.outcome == HttpsGetResult::Received;
    QString writeError = result.error;
    // Closing can still fail after the whole body has arrived. The outcome then stays `Received`,
    // which is why the switch below has that case, and the reason comes from the file instead of
    // the request.
    if (complete && !file.close()) {
        complete = false;
        writeError = file.errorString();
    }
    // Runs on success and failure alike, before any warning is put up.
    closeDownloadInfo();
    if (complete) {
        // The callers hand this address to checkedCopy(), which derives the checksum's address
        // from it, so it has to be the final one and not the one first asked for.
        if (arrivedFrom)
            *arrivedFrom = result.finalUrl;
        return true;
    }
    if (opened)
        file.discard();

    switch (result.outcome) {
    case HttpsGetResult::NotHttps:
        warnuser(QStringLiteral("Refused to download from %1: only HTTPS addresses are allowed.")
                     .arg(result.refusedUrl.toDisplayString()));
        break;
    // If the error text is empty, trimmed() takes off the line break left at the end.
    case HttpsGetResult::RequestFailed:
        // The reason matters most when it is the server's certificate.
        warnuser(QStringLiteral("Something went wrong downloading...\n%1").arg(result.error).trimmed());
        break;
    case HttpsGetResult::HttpError:
        // The body goes in last, so a "%1" inside it is not taken for a placeholder.
        warnuser(QStringLiteral("Download failed: status code %1\n%2")
                     .arg(result.statusCode)
                     .arg(QString::fromUtf8(result.body)));
        break;
    case HttpsGetResult::BrokenOff:
        // The two-argument arg() fills both places in one pass, so a percent sign followed by
        // digits in the address is not taken for a placeholder.
        warnuser(QStringLiteral("The download from %1 broke off: %2\nThe incomplete file was deleted.")
                     .arg(address.toDisplayString(), result.error));
        break;
    case HttpsGetResult::HandlerFailed:
    case HttpsGetResult::Received: // the file could not be closed
        // `writeError` holds the request's error for the first of these cases and the file's own
        // for the second.
        warnuser(QStringLiteral("The download could not be written to %1: %2")
                     .arg(QDir::toNativeSeparators(target), writeError));
        break;
    }
    return false;
}

// Fetches the checksum first, then copies the archive into `folder` and returns the copy's path if
// the digests agree. Otherwise it deletes archive and copy, says why, and returns nothing.
// `folder` removes its contents when it is destroyed, so the caller must keep it alive for as long
// as it uses the returned path.
std::optional<QString> FindFFmpeg::checkedCopy(
    const QUrl& from, const QString& archive, const QTemporaryDir& folder)
{
    const QUrl checksum = checksumAddress(from);
    const HttpsGetResult published = httpsGetSmall(checksum, sources_.plainHttpOnLoopback);
    // A failed request leaves `expected` empty, which the branches below take to mean "no
    // checksum".
    const QByteArray expected
        = published.outcome == HttpsGetResult::Received ? digestInChecksumFile(published.body) : QByteArray();
    const QString name = QFileInfo(archive).fileName();
    const QString copy = folder.filePath(name);
    const auto checkedBytes = [&]() -> Expected<QByteArray, QString> {
        if (!folder.isValid())
            return Unexpected(folder.errorString());
        return copyWithSha256(archive, copy);
    };
    // Nothing is copied without a checksum to compare it with.
    const Expected<QByteArray, QString> actual = expected.isEmpty() ? QByteArray() : checkedBytes();
    // The isEmpty() test is essential: without a checksum `actual` holds an empty array as well,
    // and the two would compare equal.
    if (!expected.isEmpty() && actual && *actual == expected)
        return copy;

    // The archive has to go too: installForWindows() reuses a "full.7z" it finds, so a damaged one
    // would be refused again at the next attempt instead of being fetched anew.
    QFile::remove(archive);
    QFile::remove(copy);
    // The missing checksum is tested first because `actual` holds a value in that case and would
    // end up in the mismatch message.
    if (expected.isEmpty())
        warnuser(QStringLiteral(
            "FFmpeg / FFprobe were not installed: no checksum for %1 could be fetched from %2, "
            "so it cannot be told whether the download is intact. It was deleted.")
                     .arg(name, checksum.toDisplayString()));
    else if (!actual)
        warnuser(QStringLiteral("FFmpeg / FFprobe were not installed: %1 could not be copied to %2 to be "
                                "checked: %3. It was deleted.")
                     .arg(name, QDir::toNativeSeparators(QFileInfo(copy).path()), actual.error()));
    else
        warnuser(QStringLiteral("FFmpeg / FFprobe were not installed: %1 does not match the checksum its "
                                "publisher serves (the download is damaged or not the published one). "
                                "It was deleted.")
                     .arg(name));
    return std::nullopt;
}

// Files are handled with Qt's separator, which every platform takes; the preferences get the
// platform's own, as their defaults have it.
QString FindFFmpeg::installFolder() const
{
    // The settings folder, which the preferences also record as "prefpath".
    return QDir(prefs_.settingsFolder()).filePath(QStringLiteral("FFmpeg"));
}

// Joins a path and creates nothing. The archives' names are fixed, so one left by an earlier run
// is found again under the same path.
QString FindFFmpeg::temporaryFile(const QString& name) const
{
    return QDir(prefs_.platform().tempFolder).filePath(name);
}

// Runs the installer for this platform, then tries both programs at the paths in the preferences.
// On a system that is neither, nothing is fetched and the paths are only tried. An installer that
// returns false has already warned the user.
void FindFFmpeg::downloadFFmpeg()
{
    const Platform& platform = prefs_.platform();
    const QString system = platform.systemName.toLower();
    if (system.contains(QLatin1String("darwin")) && !installForMac())
        return;
    // The whole word is needed: "darwin" contains "win" too.
    if (system.contains(QLatin1String("windows")) && !installForWindows())
        return;

    // The Windows installers leave the preferences alone, so there this tries the paths that were
    // already set; the Mac installer has just written them.
    if (tryFFmpeg(prefs_.text(SettingKey::FFmpeg)) && tryFFmpeg(prefs_.text(SettingKey::FFprobe)))
        warnuser(QStringLiteral("Ok, FFmpeg / FFprobe are installed!"));
}

// The second program is fetched only if the first went in. If the second fails, ffprobe stays
// installed and its preference stays set.
bool FindFFmpeg::installForMac()
{
    return installMacProgram(sources_.macFFprobe, QStringLiteral("ffprobe"), SettingKey::FFprobe)
        && installMacProgram(sources_.macFFmpeg, QStringLiteral("ffmpeg"), SettingKey::FFmpeg);
}

// Downloads, checks and extracts one program. The preference is written only after an extraction
// has succeeded, so a failure leaves the earlier path in place.
bool FindFFmpeg::installMacProgram(const QUrl& source, const QString& name, SettingKey preference)
{
    const QString archive = temporaryFile(name + QStringLiteral(".zip"));
    QUrl from;
    if (!download(source, archive, &from))
        return false;
    // Lives until the return, which keeps the checked copy on disk through both extraction
    // attempts.
    const QTemporaryDir checked(temporaryFile(checkedFolderTemplate));
    const std::optional<QString> copy = checkedCopy(from, archive, checked);
    if (!copy)
        return false;

    ZipFileWithPermissions zip(*copy);
    const Platform& platform = prefs_.platform();
    if (zip.extract(name, platform.applicationsFolder)) {
        prefs_.setText(preference, platform.join(platform.applicationsFolder, name));
        return true;
    }
    // "/Applications/" may not be writable by this user: the program's own folder is.
    const QString folder = installFolder();
    // mkpath() also returns true for a folder that already exists.
    if (!QDir().mkpath(folder) || !zip.extract(name, folder)) {
        warnuser(manualInstall + QStringLiteral("\n") + zip.errorString());
        return false;
    }
    prefs_.setText(preference, platform.join(folder, name));
    return true;
}

// The full archive is a fallback for a failed download only: an essentials archive that arrives
// but fails its check or its extraction ends the attempt. `checked` serves whichever archive is
// used and outlives the extraction.
bool FindFFmpeg::installForWindows()
{
    const QTemporaryDir checked(temporaryFile(checkedFolderTemplate));
    const QString essentials = temporaryFile(QStringLiteral("essentials.zip"));
    QUrl from;
    if (download(sources_.windowsEssentials, essentials, &from)) {
        const std::optional<QString> copy = checkedCopy(from, essentials, checked);
        return copy && installFromEssentials(*copy);
    }

    // Gives pending window events a turn between the failed download and the next one.
    QCoreApplication::processEvents();
    // A full archive left by an earlier attempt is used as it is; the checksum still decides.
    const QString full = temporaryFile(QStringLiteral("full.7z"));
    // Needed when the archive is already there and download() is skipped; a download replaces it
    // with the address the file really came from.
    from = sources_.windowsFull;
    if (!QFileInfo::exists(full) && !download(sources_.windowsFull, full, &from))
        return false;
    const std::optional<QString> copy = checkedCopy(from, full, checked);
    if (!copy)
        return false;
    // Extraction works on the checked copy, so the archive can go now. Left in place, it would be
    // reused by the next run instead of a new download.
    QFile::remove(full);
    return installFromFull(*copy);
}

// Looks for the programs by the end of the member name, so "build/bin/ffmpeg.exe" is found
// whatever its folder is called; if several match, the last one counts. Both must be present
// before anything is copied.
bool FindFFmpeg::installFromEssentials(const QString& archive)
{
    ZipFileWithPermissions zip(archive);
    QString ffmpeg;
    QString ffprobe;
    for (const QString& member : zip.namelist()) {
        if (member.endsWith(QLatin1String("ffmpeg.exe")))
            ffmpeg = member;
        if (member.endsWith(QLatin1String("ffprobe.exe")))
            ffprobe = member;
    }
    if (ffmpeg.isEmpty() || ffprobe.isEmpty()) {
        warnuser(manualInstall);
        return false;
    }

    // The targets are bare file names, so the archive's own folders are not recreated here. The
    // chain stops at the first step that fails.
    const QDir folder(installFolder());
    if (!folder.mkpath(QStringLiteral("."))
        || !zip.copyTo(ffmpeg, folder.filePath(QStringLiteral("ffmpeg.exe")))
        || !zip.copyTo(ffprobe, folder.filePath(QStringLiteral("ffprobe.exe")))) {
        warnuser(manualInstall + QStringLiteral("\n") + zip.errorString());
        return false;
    }
    zip.close();
    return true;
}

// Unpacks with the 7za.exe among the program's resources. True means that 7za was run; whether the
// programs work shows when downloadFFmpeg() tries them.
bool FindFFmpeg::installFromFull(const QString& archive)
{
    const std::optional<QString> sevenZip = context_.resource(QStringLiteral("7za.exe"));
    const QString folder = installFolder();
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
    return true;
}
