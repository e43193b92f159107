// Downloading the builds with the progress dialog, and installing them on each platform.

#include "ffmpeg/downloadinfo.h"
#include "ffmpeg/find_ffmpeg.h"
#include "ffmpeg_scripted_dialogs.h"
#include "local_http_server.h"
#include "prefs/prefs.h"
#include "test_files.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Compared in full, so the wording has to match exactly what the dialogs show. The successful
// installs and the plain probe on Linux all end with this text.
const QString installed = QStringLiteral("Ok, FFmpeg / FFprobe are installed!");
const QString manualInstall
    = QStringLiteral("Something went wrong, please install FFmpeg / FFprobe manually!");

// Records every text the download dialog's label shows while the dialog is visible (the event
// loop runs after every change), and the dialog's look.
class DownloadInfoWatcher : public QObject {
public:
    // One entry per change of text: an equal neighbour is merged, but a text that comes back after
    // a different one is recorded again.
    QStringList labels;
    QString title;
    QSize size;
    QRect labelGeometry;

    // A filter on the application object sees the events of the objects in the main thread, so the
    // watcher needs no pointer to the dialog. It has to exist before download() is called, or the
    // first texts are missed.
    DownloadInfoWatcher() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent*) override
    {
        // Events of child widgets count too, because window() leads from a child to its dialog.
        // Objects that are not widgets, and widgets of other windows, end as null and are ignored.
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* dialog = widget ? qobject_cast<downloadinfo*>(widget->window()) : nullptr;
        // The visibility test comes before the lookup, so a text that is set and replaced while
        // the dialog is still hidden leaves no entry.
        auto* label = dialog && dialog->isVisible() ? dialog->findChild<QLabel*>(QStringLiteral("label_info"))
                                                    : nullptr;
        if (label && (labels.isEmpty() || labels.last() != label->text())) {
            labels << label->text();
            // Copied at each new text, so after the download these hold the look at the last
            // change. The dialog itself must be gone by then, so it could not be asked any more.
            title = dialog->windowTitle();
            size = dialog->size();
            labelGeometry = label->geometry();
        }
        // False passes the event on. Returning true would swallow it, and the dialog under test
        // would no longer behave normally.
        return false;
    }
};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// topLevelWidgets() also lists hidden windows, so a dialog that was closed but not deleted is
// found as well.
bool anyDownloadInfoLeft()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<downloadinfo*>(window))
            return true;
    return false;
}

} // namespace

// Qt Test calls init() before each data row, so every row starts with its own folder and server.
// The tests then keep one order: prefsFor() first, because findFFmpeg() and temp() dereference
// prefs_; then the scripted dialogs, because constructing FindFFmpeg can already ask a question;
// then findFFmpeg(). After that they run the action and compare the dialogs, the files, the
// server's request list and the preferences.
class tst_FindFFmpegDownload : public QObject {
    Q_OBJECT

private slots:
    void init();
    void downloadShowsItsProgress_data();
    void downloadShowsItsProgress();
    void downloadFailuresAreExplained_data();
    void downloadFailuresAreExplained();
    void macInstall_data();
    void macInstall();
    void macChecksumRefusals_data();
    void macChecksumRefusals();
    void windowsInstallFromEssentials_data();
    void windowsInstallFromEssentials();
    void windowsInstallFromFull_data();
    void windowsInstallFromFull();
    void otherPlatformsOnlyProbe();

private:
    // Prefs of that platform pointing at working programs, so the discovery stays silent.
    Prefs& prefsFor(const QString& systemName);
    std::unique_ptr<FindFFmpeg> findFFmpeg(const QStringList& resourceFolders = {});
    void serveArchive(const QString& path, const QByteArray& archive, const QByteArray& checksumFile);
    // Reads the folder from the current prefs_, so the result follows the platform chosen last,
    // and calling it before prefsFor() would dereference null.
    QString temp(const QString& name) const { return QDir(prefs_->platform().tempFolder).filePath(name); }
    QString installFolder() const
    {
        return QDir(prefs_->settingsFolder()).filePath(QStringLiteral("FFmpeg"));
    }

    // Everything a test writes lies below this folder, including the platform's own folders, and
    // QTemporaryDir deletes it when init() puts the next one in its place.
    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<LocalHttpServer> server_;
    // Still holds the previous test's object after init(); prefsFor() replaces it.
    std::unique_ptr<Prefs> prefs_;
    QString working_;
};

void tst_FindFFmpegDownload::init()
{
    root_ = std::make_unique<QTemporaryDir>();
    server_ = std::make_unique<LocalHttpServer>();
    working_ = root_->filePath(QStringLiteral("working"));
    writeProgram(working_, workingProgram);
}

Prefs& tst_FindFFmpegDownload::prefsFor(const QString& systemName)
{
    prefs_ = std::make_unique<Prefs>(testPlatform(systemName, root_->path()));
    prefs_->setText(QStringLiteral("FFmpeg"), working_);
    prefs_->setText(QStringLiteral("FFprobe"), working_);
    return *prefs_;
}

std::unique_ptr<FindFFmpeg> tst_FindFFmpegDownload::findFFmpeg(const QStringList& resourceFolders)
{
    // Pairs an archive with its checksum address, for example /mac/ffmpeg.zip with
    // /mac/ffmpeg.zip.sha256. serveArchive() appends the same suffix, so the two have to change
    // together.
    const auto source = [this](const QString& path) {
        return ArchiveSource { server_->url(path), server_->url(path + QStringLiteral(".sha256")) };
    };
    // The order is FFprobe before FFmpeg for the Mac, then essentials and full for Windows. The
    // final true permits plain http to the loopback address; without it every address of the test
    // server would be refused.
    FFmpegSources sources { source("/mac/ffprobe.zip"), source("/mac/ffmpeg.zip"),
        source("/win/essentials.zip"), source("/win/full.7z"), true };
    return std::make_unique<FindFFmpeg>(nullptr, *prefs_, AppContext(resourceFolders), sources);
}

void tst_FindFFmpegDownload::serveArchive(
    const QString& path, const QByteArray& archive, const QByteArray& checksumFile)
{
    server_->serve(path, archive);
    // Null and empty differ here: a null array leaves the checksum address unserved, so a request
    // for it gets a 404, while an empty but non-null one would be served as an empty file.
    if (!checksumFile.isNull())
        server_->serve(path + QStringLiteral(".sha256"), checksumFile);
}

void tst_FindFFmpegDownload::downloadShowsItsProgress_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("sendLength");
    QTest::addColumn<QStringList>("labels");

    // The label's first two texts come before any data: the initial one, then a blank one.
    QStringList tenths { "downloading", "" };
    // 81920 bytes are ten chunks of 8192, and the label is set before a chunk is counted. The
    // first chunk therefore shows 0% and the tenth 90%; 100% does not appear.
    for (int percent = 0; percent < 100; percent += 10)
        tenths << QStringLiteral("downloading FFmpeg: %1%").arg(percent);
    QTest::newRow("81920 bytes: 0 to 90 %") << "ffmpeg.zip" << 81920 << true << tenths;
    // 20000 bytes arrive as 8192, 8192 and 3616. The shares done before each chunk are 0, 8192 /
    // 20000 = 40.96% and 16384 / 20000 = 81.92%, cut to 0, 40 and 81.
    QTest::newRow("full.7z gets the default prefix")
        << "full.7z" << 20000 << true
        << QStringList { "downloading", "", "downloading FFmpeg / FFprobe: 0%",
               "downloading FFmpeg / FFprobe: 40%", "downloading FFmpeg / FFprobe: 81%" };
    // Without a length there is no percentage, so the bytes before each chunk are shown. The total
    // of 20000 is not among them.
    QTest::newRow("no content length: bytes so far")
        << "ffprobe.zip" << 20000 << false
        << QStringList { "downloading", "", "downloading FFprobe: 0 bytes", "downloading FFprobe: 8192 bytes",
               "downloading FFprobe: 16384 bytes" };
}

void tst_FindFFmpegDownload::downloadShowsItsProgress()
{
    QFETCH(QString, target);
    QFETCH(int, size);
    QFETCH(bool, sendLength);
    QFETCH(QStringList, labels);
    prefsFor(QStringLiteral("Darwin"));
    FFmpegScriptedDialogs dialogs;
    const auto find = findFFmpeg();
    const QByteArray body(size, 'x');
    // The fields are status, body, redirect location, whether the length is sent, the number of
    // bytes after which the connection is cut (-1 for no cut) and a literal to send as the length.
    server_->serve(QStringLiteral("/body"), { 200, body, {}, sendLength, -1, {} });
    DownloadInfoWatcher watcher;

    QVERIFY(find->download(server_->url(QStringLiteral("/body")), temp(target)));
    // Compares the whole sequence, so a missing, extra or reordered text fails, not just a wrong
    // last one.
    QCOMPARE(watcher.labels, labels);
    QCOMPARE(watcher.title, QStringLiteral("Download info"));
    QCOMPARE(watcher.size, QSize(324, 89));
    QCOMPARE(watcher.labelGeometry, QRect(20, 30, 281, 21));
    QVERIFY(contentOf(temp(target)) == body);
    QVERIFY(!anyDownloadInfoLeft());
    QCOMPARE(dialogs.texts(), QStringList());
}

void tst_FindFFmpegDownload::downloadFailuresAreExplained_data()
{
    QTest::addColumn<QString>("path"); // on the test server, or a whole address
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message"); // its beginning

    // An address nobody registered makes the test server answer 404 with this body, which the
    // message repeats after the status code.
    QTest::newRow("404") << "/missing"
                         << "ffmpeg.zip"
                         << "Download failed: status code 404\nno such file here";
    // The expected text stops before the port, since the server's port is not known here.
    QTest::newRow("broken connection") << "/cut"
                                       << "ffmpeg.zip"
                                       << "The download from http://127.0.0.1:";
    QTest::newRow("plain http elsewhere") << "http://example.org/ffmpeg.zip"
                                          << "ffmpeg.zip"
                                          << "Refused to download from http://example.org/ffmpeg.zip: "
                                             "only HTTPS addresses are allowed.";
    QTest::newRow("redirect to plain http") << "/moved"
                                            << "ffmpeg.zip"
                                            << "Refused to download from http://example.org/ffmpeg.zip";
    // Loopback passes the address check, so this row reaches the connection attempt and fails
    // there; it relies on port 1 having no listener.
    QTest::newRow("nobody listening") << "http://127.0.0.1:1/ffmpeg.zip"
                                      << "ffmpeg.zip"
                                      << "Something went wrong downloading...";
    QTest::newRow("target cannot be written") << "/body"
                                              << "not-a-folder/ffmpeg.zip"
                                              << "The download could not be written to ";
}

void tst_FindFFmpegDownload::downloadFailuresAreExplained()
{
    QFETCH(QString, path);
    QFETCH(QString, target);
    QFETCH(QString, message);
    prefsFor(QStringLiteral("Darwin"));
    FFmpegScriptedDialogs dialogs;
    const auto find = findFFmpeg();
    // The server announces 81920 bytes but stops after 30000, so whole chunks may already be on
    // disk when the connection breaks. That is what makes the check for a leftover target
    // meaningful.
    server_->serve(QStringLiteral("/cut"), { 200, QByteArray(81920, 'x'), {}, true, 30000, {} });
    server_->serve(QStringLiteral("/moved"), { 301, {}, "http://example.org/ffmpeg.zip", true, -1, {} });
    server_->serve(QStringLiteral("/body"), QByteArray(100, 'x'));
    // A regular file stands where the target needs a folder, so opening not-a-folder/ffmpeg.zip
    // fails even for root.
    writeFile(temp(QStringLiteral("not-a-folder")), "a file");
    // A leading slash marks a path on the test server; other values are complete addresses.
    const QUrl address = path.startsWith('/') ? server_->url(path) : QUrl(path);

    QVERIFY(!find->download(address, temp(target)));
    // Exactly one warning: a failure must not be reported a second time further up.
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY2(dialogs.shown[0].text.startsWith(message), qPrintable(dialogs.shown[0].text));
    QCOMPARE(dialogs.shown[0].title, QStringLiteral("Warning"));
    QVERIFY(!QFileInfo::exists(temp(target)));
    QVERIFY(!anyDownloadInfoLeft());
}

void tst_FindFFmpegDownload::macInstall_data()
{
    QTest::addColumn<bool>("applicationsWritable");

    QTest::newRow("into Applications") << true;
    QTest::newRow("Applications not writable: into the install folder") << false;
}

void tst_FindFFmpegDownload::macInstall()
{
    QFETCH(bool, applicationsWritable);
    Prefs& prefs = prefsFor(QStringLiteral("Darwin"));
    FFmpegScriptedDialogs dialogs;
    // The answer has to be queued before findFFmpeg(), because the question appears while
    // FindFFmpeg is being constructed.
    dialogs.answers << true;
    QString applications = prefs.platform().applicationsFolder;
    if (!applicationsWritable) {
        // A path under a regular file: no one can write there, not even root.
        writeFile(root_->filePath(QStringLiteral("blocker")), "a file");
        applications = root_->filePath(QStringLiteral("blocker/Applications/"));
    }
    Platform platform = prefs.platform();
    platform.applicationsFolder = applications;
    // Destroys the object that `prefs` refers to, so `prefs` must not be used below. The platform
    // and the folder were copied out beforehand for that reason.
    prefs_ = std::make_unique<Prefs>(platform); // FFmpeg and FFprobe not set: the defaults, not there
    const QString program = QString::fromLatin1("#!/bin/sh\n" + workingProgram);
    QTemporaryDir archives;
    // The extra comment line follows `exit 1`, so the shell does not reach it and both programs
    // behave alike, yet their bytes differ. The check further down can thus tell that the FFprobe
    // archive ended up as ffprobe. 0100755 is a regular file with rwxr-xr-x.
    writeZip(archives.filePath("ffprobe.zip"), { { "ffprobe", program.toLatin1() + "# probe\n", 0100755 } });
    writeZip(archives.filePath("ffmpeg.zip"), { { "ffmpeg", program.toLatin1(), 0100755 } });
    for (const QString name : { "ffprobe.zip", "ffmpeg.zip" }) {
        const QByteArray zip = contentOf(archives.filePath(name));
        // The layout of sha256sum: digest, two spaces, file name. The Windows tests serve the bare
        // digest, so both forms have to be understood.
        serveArchive("/mac/" + name, zip, sha256Hex(zip) + "  " + name.toLatin1() + "\n");
    }

    const auto find = findFFmpeg(); // the discovery asks, and is answered Yes
    const QString folder = applicationsWritable ? applications : installFolder();
    QCOMPARE(
        prefs_->text(QStringLiteral("FFprobe")), prefs_->platform().join(folder, QStringLiteral("ffprobe")));
    QCOMPARE(
        prefs_->text(QStringLiteral("FFmpeg")), prefs_->platform().join(folder, QStringLiteral("ffmpeg")));
    // The execute permission has to survive unpacking; right content alone would leave a program
    // that cannot start.
    QVERIFY(QFileInfo(prefs_->text(QStringLiteral("FFmpeg"))).isExecutable());
    QVERIFY(contentOf(prefs_->text(QStringLiteral("FFprobe"))).endsWith("# probe\n"));
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown[0].kind, QStringLiteral("question"));
    QCOMPARE(dialogs.shown[1].text, installed);
    // The Mac archives stay in the temporary folder after a successful install, unlike full.7z on
    // Windows.
    QVERIFY(QFileInfo::exists(temp(QStringLiteral("ffprobe.zip"))));
    QVERIFY(QFileInfo::exists(temp(QStringLiteral("ffmpeg.zip"))));
}

void tst_FindFFmpegDownload::macChecksumRefusals_data()
{
    QTest::addColumn<QByteArray>("checksumFile"); // null: not served
    QTest::addColumn<QString>("message");

    // 64 hex digits have the length of a SHA-256 digest, so this is read as a valid checksum and
    // fails only in the comparison.
    QTest::newRow("checksum does not match")
        << QByteArray(64, 'a') << "ffprobe.zip does not match the checksum";
    QTest::newRow("no checksum file") << QByteArray() << "no checksum for ffprobe.zip could be fetched";
    // The request succeeds, but the page holds no digest, and that has to count the same as having
    // no checksum file.
    QTest::newRow("checksum file without a digest")
        << QByteArray("<html>moved</html>") << "no checksum for ffprobe.zip could be fetched";
}

void tst_FindFFmpegDownload::macChecksumRefusals()
{
    QFETCH(QByteArray, checksumFile);
    QFETCH(QString, message);
    prefsFor(QStringLiteral("Darwin"));
    FFmpegScriptedDialogs dialogs;
    const auto find = findFFmpeg();
    const QString archive = root_->filePath(QStringLiteral("ffprobe-build.zip"));
    writeZip(archive, { { "ffprobe", "#!/bin/sh\n" + workingProgram, 0100755 } });
    serveArchive(QStringLiteral("/mac/ffprobe.zip"), contentOf(archive), checksumFile);
    // Taken after the discovery, so the comparison at the end covers only what downloadFFmpeg()
    // changes.
    const QByteArray before = prefs_->serialized();

    find->downloadFFmpeg();
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY2(dialogs.shown[0].text.contains(message), qPrintable(dialogs.shown[0].text));
    QVERIFY(dialogs.shown[0].text.startsWith(QLatin1String("FFmpeg / FFprobe were not installed: ")));
    // The refused archive must be deleted, so that a later attempt cannot pick it up.
    QVERIFY(!QFileInfo::exists(temp(QStringLiteral("ffprobe.zip"))));
    QVERIFY(!QFileInfo::exists(prefs_->platform().join(prefs_->platform().applicationsFolder, "ffprobe")));
    // FFprobe comes first, and its refusal ends the install before the second archive is even
    // requested.
    QVERIFY(!server_->requested().contains(QStringLiteral("/mac/ffmpeg.zip")));
    QCOMPARE(prefs_->serialized(), before);
}

void tst_FindFFmpegDownload::windowsInstallFromEssentials_data()
{
    QTest::addColumn<QList<ZipMember>>("members");
    QTest::addColumn<QByteArray>("ffmpeg"); // expected content; empty: nothing installed
    QTest::addColumn<QByteArray>("ffprobe");
    QTest::addColumn<QString>("message");

    // Two members end in ffmpeg.exe and the later one wins, so "ffmpeg" is expected and not "old
    // ffmpeg". ffmpeg.exe.txt comes later still but has a different ending, and ffplay.exe is not
    // wanted.
    QTest::newRow("the last members ending in ffmpeg.exe and ffprobe.exe")
        << QList<ZipMember> { { "old/bin/ffmpeg.exe", "old ffmpeg", 0 },
               { "ffmpeg-7.1-essentials_build/bin/ffprobe.exe", "ffprobe", 0 },
               { "ffmpeg-7.1-essentials_build/bin/ffmpeg.exe", "ffmpeg", 0 },
               { "ffmpeg-7.1-essentials_build/bin/ffplay.exe", "ffplay", 0 },
               { "ffmpeg-7.1-essentials_build/doc/ffmpeg.exe.txt", "notes", 0 } }
        << QByteArray("ffmpeg") << QByteArray("ffprobe") << installed;
    // Both programs or none: the ffmpeg.exe that was found must not be installed alone.
    QTest::newRow("no ffprobe.exe: nothing installed")
        << QList<ZipMember> { { "build/bin/ffmpeg.exe", "ffmpeg", 0 } } << QByteArray() << QByteArray()
        << manualInstall;
}

void tst_FindFFmpegDownload::windowsInstallFromEssentials()
{
    QFETCH(QList<ZipMember>, members);
    QFETCH(QByteArray, ffmpeg);
    QFETCH(QByteArray, ffprobe);
    QFETCH(QString, message);
    prefsFor(QStringLiteral("Windows"));
    FFmpegScriptedDialogs dialogs;
    const auto find = findFFmpeg();
    const QString archive = root_->filePath(QStringLiteral("essentials-build.zip"));
    writeZip(archive, members);
    serveArchive(QStringLiteral("/win/essentials.zip"), contentOf(archive), sha256Hex(contentOf(archive)));
    const QByteArray before = prefs_->serialized();

    find->downloadFFmpeg();
    QCOMPARE(dialogs.texts(), QStringList { message });
    const QDir folder(installFolder());
    QCOMPARE(folder.exists(QStringLiteral("ffmpeg.exe")), !ffmpeg.isEmpty());
    if (!ffmpeg.isEmpty()) {
        QCOMPARE(contentOf(folder.filePath(QStringLiteral("ffmpeg.exe"))), ffmpeg);
        QCOMPARE(contentOf(folder.filePath(QStringLiteral("ffprobe.exe"))), ffprobe);
        // The member folders are dropped and both programs lie directly in the install folder. The
        // exact list also shows that neither ffplay.exe nor the notes came along.
        QCOMPARE(folder.entryList(QDir::Files), (QStringList { "ffmpeg.exe", "ffprobe.exe" }));
    }
    QCOMPARE(prefs_->serialized(), before); // preferences that point elsewhere stay
    QVERIFY(QFileInfo::exists(temp(QStringLiteral("essentials.zip"))));
    // Holds for the incomplete archive too: the full build is tried when the essentials cannot be
    // downloaded, not when they lack a program.
    QVERIFY(!server_->requested().contains(QStringLiteral("/win/full.7z")));
}

void tst_FindFFmpegDownload::windowsInstallFromFull_data()
{
    QTest::addColumn<bool>("leftFromEarlier"); // a full.7z is in the temporary folder already
    QTest::addColumn<bool>("checksumMatches");

    QTest::newRow("full.7z left from an earlier attempt, no download") << true << true;
    QTest::newRow("full.7z downloaded") << false << true;
    QTest::newRow("full.7z left, but not the published one: refused") << true << false;
}

void tst_FindFFmpegDownload::windowsInstallFromFull()
{
    QFETCH(bool, leftFromEarlier);
    QFETCH(bool, checksumMatches);
    prefsFor(QStringLiteral("Windows"));
    FFmpegScriptedDialogs dialogs;
    // Debian's 7za stands in for the shipped 7za.exe.
    QTemporaryDir resources;
    // FindFFmpeg looks for the unpacker in the resource folders, so the link's folder is passed to
    // findFFmpeg() below.
    QVERIFY(QFile::link(QStringLiteral("/usr/bin/7za"), resources.filePath(QStringLiteral("7za.exe"))));
    const auto find = findFFmpeg({ resources.path() });
    const QString archive = root_->filePath(QStringLiteral("full-build.7z"));
    write7z(archive,
        { { "ffmpeg-7.1-full_build/bin/ffmpeg.exe", "ffmpeg", 0 },
            { "ffmpeg-7.1-full_build/bin/ffprobe.exe", "ffprobe", 0 },
            { "ffmpeg-7.1-full_build/README.txt", "readme", 0 } });
    const QByteArray full = contentOf(archive);
    // The digest of other bytes is well formed, so the refusal comes from the comparison and not
    // from an unreadable checksum file.
    serveArchive(
        QStringLiteral("/win/full.7z"), full, checksumMatches ? sha256Hex(full) : sha256Hex("other"));
    if (leftFromEarlier)
        QVERIFY(QFile::copy(archive, temp(QStringLiteral("full.7z"))));
    // An earlier installation, which 7za would otherwise stop at to ask about.
    QVERIFY(QDir().mkpath(installFolder()));
    writeFile(QDir(installFolder()).filePath(QStringLiteral("ffmpeg.exe")), "earlier ffmpeg");
    const QByteArray before = prefs_->serialized();

    // The essentials are not served, so their download fails with a 404 first and the full build
    // is the fallback. Hence two dialogs, the first of them the same in all rows.
    find->downloadFFmpeg();
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Download failed: status code 404\nno such file here"));
    QCOMPARE(dialogs.shown[1].text.startsWith(QLatin1String("FFmpeg / FFprobe were not installed")),
        !checksumMatches);
    if (checksumMatches) {
        QCOMPARE(dialogs.shown[1].text, installed);
        const QDir folder(installFolder());
        // The README stays out and the earlier ffmpeg.exe has been replaced, as its content below
        // shows.
        QCOMPARE(folder.entryList(QDir::Files), (QStringList { "ffmpeg.exe", "ffprobe.exe" }));
        QCOMPARE(contentOf(folder.filePath(QStringLiteral("ffmpeg.exe"))), QByteArray("ffmpeg"));
        QCOMPARE(contentOf(folder.filePath(QStringLiteral("ffprobe.exe"))), QByteArray("ffprobe"));
    }
    // Removed in all three rows. After a refusal this matters most, since a full.7z that stays
    // would be used again instead of a download.
    QVERIFY(!QFileInfo::exists(temp(QStringLiteral("full.7z"))));
    // A leftover archive suppresses the download even when it is then refused; the same attempt
    // does not fetch a new copy.
    QCOMPARE(server_->requested().contains(QStringLiteral("/win/full.7z")), !leftFromEarlier);
    QCOMPARE(prefs_->serialized(), before);
}

void tst_FindFFmpegDownload::otherPlatformsOnlyProbe()
{
    prefsFor(QStringLiteral("Linux"));
    FFmpegScriptedDialogs dialogs;
    const auto find = findFFmpeg();

    find->downloadFFmpeg();
    // The preferences point at working programs, so probing them is enough for the success
    // message, and the empty request list shows that nothing was fetched.
    QCOMPARE(dialogs.texts(), QStringList { installed });
    QCOMPARE(server_->requested(), QStringList());
}

// Creates a QApplication, which the download dialog needs as a widget.
QTEST_MAIN(tst_FindFFmpegDownload)
#include "tst_find_ffmpeg_download.moc"
