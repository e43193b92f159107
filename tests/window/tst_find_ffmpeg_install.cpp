// Installing the downloaded builds on macOS, on Windows and elsewhere.

#include "ffmpeg_test_files.h"
#include "find_ffmpeg_setup.h"
#include "sandbox_platform.h"
#include "test_files.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The two closing messages of downloadFFmpeg(). The tests compare them whole, so a change of
// wording in the program has to be repeated here.
const QString installed = QStringLiteral("Ok, FFmpeg / FFprobe are installed!");
const QString manualInstall
    = QStringLiteral("Something went wrong, please install FFmpeg / FFprobe manually!");

} // namespace

// Each test serves archives and checksums from the local server, lets FindFFmpeg install them, and
// then compares four traces: the dialogs, the files on disk, the requests the server saw and the
// preferences.
class tst_FindFFmpegInstall : public QObject {
    Q_OBJECT

private slots:
    void init() { setup_ = std::make_unique<FindFFmpegSetup>(); }
    void cleanup() { setup_.reset(); } // its dialogs uninstall before the next ones install
    void macInstall_data();
    void macInstall();
    void checksumIsFetchedBesideTheAddressAfterRedirects();
    void macChecksumRefusals_data();
    void macChecksumRefusals();
    void windowsInstallFromEssentials_data();
    void windowsInstallFromEssentials();
    void windowsInstallFromFull_data();
    void windowsInstallFromFull();
    void otherPlatformsOnlyProbe();

private:
    // Rebuilt for each data row, so every install starts with its own folders, preferences and
    // list of requests.
    std::unique_ptr<FindFFmpegSetup> setup_;
};

void tst_FindFFmpegInstall::macInstall_data()
{
    // Chooses the folder that must receive both programs: the platform's applications folder, or
    // the install folder when the former cannot be written.
    QTest::addColumn<bool>("applicationsWritable");

    QTest::newRow("into Applications") << true;
    QTest::newRow("Applications not writable: into the install folder") << false;
}

void tst_FindFFmpegInstall::macInstall()
{
    QFETCH(bool, applicationsWritable);
    // The answer has to be queued before findFFmpeg(), since the question is put during that call.
    setup_->dialogs.answers << true;
    Platform platform = injectedPlatform(QStringLiteral("Darwin"), setup_->root.path());
    if (!applicationsWritable) {
        // A path under a regular file: no one can write there, not even root.
        writeFile(setup_->root.filePath(QStringLiteral("blocker")), "a file");
        platform.applicationsFolder = setup_->root.filePath(QStringLiteral("blocker/Applications/"));
    }
    setup_->prefsFor(platform); // FFmpeg and FFprobe at their defaults, where nothing is
    // A small shell script serves as the program, so that the installed file can really be started
    // when it is probed.
    const QByteArray program = "#!/bin/sh\n" + workingProgram;
    QTemporaryDir archives;
    // The extra last line makes ffprobe differ from ffmpeg, so the content check below would
    // notice the two being swapped. 0100755 is the Unix mode of a regular file that everyone may
    // run and its owner may write.
    writeZip(archives.filePath("ffprobe.zip"), { { "ffprobe", program + "# probe\n", 0100755 } });
    writeZip(archives.filePath("ffmpeg.zip"), { { "ffmpeg", program, 0100755 } });
    for (const QString name : { "ffprobe.zip", "ffmpeg.zip" }) {
        const QByteArray zip = contentOf(archives.filePath(name));
        // The checksum file has the form sha256sum writes: the digest, two spaces, the file name.
        // Other tests here serve the bare digest, so both forms have to be understood.
        setup_->serveArchive("/mac/" + name, zip, sha256Hex(zip) + "  " + name.toLatin1() + "\n");
    }

    const auto find = setup_->findFFmpeg(); // the discovery asks, and is answered Yes
    // The folder expected for both programs; the preferences must have been changed to point into
    // it, as their defaults led to nothing.
    const QString folder = applicationsWritable ? platform.applicationsFolder : setup_->installFolder();
    const Prefs& prefs = *setup_->prefs;
    QCOMPARE(prefs.text(SettingKey::FFprobe), platform.join(folder, QStringLiteral("ffprobe")));
    QCOMPARE(prefs.text(SettingKey::FFmpeg), platform.join(folder, QStringLiteral("ffmpeg")));
    QVERIFY(QFileInfo(prefs.text(SettingKey::FFmpeg)).isExecutable());
    QVERIFY(contentOf(prefs.text(SettingKey::FFprobe)).endsWith("# probe\n"));
    // Two dialogs and no more: the question whether to download, then the result. With the
    // unwritable folder too, the fallback happens without a message of its own.
    QCOMPARE(setup_->dialogs.calls.size(), 2);
    QCOMPARE(setup_->dialogs.calls[0].kind, QStringLiteral("question"));
    QCOMPARE(setup_->dialogs.calls[1].text, installed);
    // The downloaded archives stay in the temporary folder after a successful install, under their
    // own names.
    QVERIFY(QFileInfo::exists(setup_->temp(QStringLiteral("ffprobe.zip"))));
    QVERIFY(QFileInfo::exists(setup_->temp(QStringLiteral("ffmpeg.zip"))));
    // The checked copies, which were extracted, are gone.
    QCOMPARE(QDir(platform.tempFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        (QStringList { "ffmpeg.zip", "ffprobe.zip" }));
}

// The checksum address is formed from where the redirects ended, by adding ".sha256". Here
// /mac/ffprobe.zip leads to /mac/7.1/ffprobe.zip, so /mac/7.1/ffprobe.zip.sha256 is the one to
// fetch.
void tst_FindFFmpegInstall::checksumIsFetchedBesideTheAddressAfterRedirects()
{
    setup_->prefsFor(QStringLiteral("Darwin"));
    const auto find = setup_->findFFmpeg();
    QTemporaryDir archives;
    writeZip(archives.filePath("ffprobe.zip"), { { "ffprobe", "#!/bin/sh\n" + workingProgram, 0100755 } });
    writeZip(archives.filePath("ffmpeg.zip"), { { "ffmpeg", "#!/bin/sh\n" + workingProgram, 0100755 } });
    const QByteArray ffprobe = contentOf(archives.filePath("ffprobe.zip"));
    // "Latest" leads to a numbered build; the checksum beside "latest" may already be the
    // next build's by the time it is asked for.
    setup_->server.serve(
        QStringLiteral("/mac/ffprobe.zip"), { 302, "moved", "/mac/7.1/ffprobe.zip", true, -1, {} });
    // A well-formed digest of something else: taking this one would end in a refusal instead of
    // the message of success.
    setup_->server.serve(QStringLiteral("/mac/ffprobe.zip.sha256"), sha256Hex("the next build"));
    setup_->serveArchive(QStringLiteral("/mac/7.1/ffprobe.zip"), ffprobe, sha256Hex(ffprobe));
    const QByteArray ffmpeg = contentOf(archives.filePath("ffmpeg.zip"));
    // ffmpeg.zip is served without a redirect, so the plain case is covered in the same run.
    setup_->serveArchive(QStringLiteral("/mac/ffmpeg.zip"), ffmpeg, sha256Hex(ffmpeg));

    find->downloadFFmpeg();
    QCOMPARE(setup_->dialogs.texts(), QStringList { installed });
    // The requests are checked as well as the outcome: the checksum beside the final address was
    // asked for, and the one beside the first address was not even tried.
    QVERIFY(setup_->server.requested().contains(QStringLiteral("/mac/7.1/ffprobe.zip.sha256")));
    QVERIFY(!setup_->server.requested().contains(QStringLiteral("/mac/ffprobe.zip.sha256")));
}

void tst_FindFFmpegInstall::macChecksumRefusals_data()
{
    QTest::addColumn<QByteArray>("checksumFile"); // null: not served
    QTest::addColumn<QString>("message");

    // Sixty-four hex digits have the shape of a SHA-256 digest, so this row gets as far as the
    // comparison and fails there. The two rows below fail earlier, for want of any digest, and
    // share one message.
    QTest::newRow("checksum does not match")
        << QByteArray(64, 'a') << "ffprobe.zip does not match the checksum";
    QTest::newRow("no checksum file") << QByteArray() << "no checksum for ffprobe.zip could be fetched";
    QTest::newRow("checksum file without a digest")
        << QByteArray("<html>moved</html>") << "no checksum for ffprobe.zip could be fetched";
}

void tst_FindFFmpegInstall::macChecksumRefusals()
{
    QFETCH(QByteArray, checksumFile);
    QFETCH(QString, message);
    setup_->prefsFor(QStringLiteral("Darwin"));
    const auto find = setup_->findFFmpeg();
    // Built outside the temporary folder and under another name, so the test's own archive cannot
    // be mistaken for the download whose absence is checked below.
    const QString archive = setup_->root.filePath(QStringLiteral("ffprobe-build.zip"));
    writeZip(archive, { { "ffprobe", "#!/bin/sh\n" + workingProgram, 0100755 } });
    setup_->serveArchive(QStringLiteral("/mac/ffprobe.zip"), contentOf(archive), checksumFile);
    // Taken after findFFmpeg(), so that only changes made by downloadFFmpeg() itself would show in
    // the comparison at the end.
    const QByteArray before = setup_->prefs->serialized();

    find->downloadFFmpeg();
    QCOMPARE(setup_->dialogs.calls.size(), 1);
    QVERIFY2(setup_->dialogs.calls[0].text.contains(message), qPrintable(setup_->dialogs.calls[0].text));
    // Every refusal opens with the same words; the reason that differs from row to row follows
    // them.
    QVERIFY(setup_->dialogs.calls[0].text.startsWith(QLatin1String("FFmpeg / FFprobe were not installed: ")));
    // The refused archive must not stay behind, and nothing from it may reach the applications
    // folder.
    QVERIFY(!QFileInfo::exists(setup_->temp(QStringLiteral("ffprobe.zip"))));
    QVERIFY(!QFileInfo::exists(
        setup_->prefs->platform().join(setup_->prefs->platform().applicationsFolder, "ffprobe")));
    // ffprobe is fetched first, and its refusal ends the whole install: ffmpeg.zip is not even
    // asked for.
    QVERIFY(!setup_->server.requested().contains(QStringLiteral("/mac/ffmpeg.zip")));
    QCOMPARE(setup_->prefs->serialized(), before);
}

void tst_FindFFmpegInstall::windowsInstallFromEssentials_data()
{
    QTest::addColumn<QList<ZipMember>>("members");
    QTest::addColumn<QByteArray>("ffmpeg"); // expected content; empty: nothing installed
    QTest::addColumn<QByteArray>("ffprobe");
    QTest::addColumn<QString>("message");

    // Two members end in ffmpeg.exe, and the later one wins, so "ffmpeg" is installed and not "old
    // ffmpeg". The folder inside the archive does not matter. ffmpeg.exe.txt merely contains the
    // name and ffplay.exe is not wanted, so neither may appear in the install folder.
    QTest::newRow("the last members ending in ffmpeg.exe and ffprobe.exe")
        << QList<ZipMember> { { "old/bin/ffmpeg.exe", "old ffmpeg", 0 },
               { "ffmpeg-7.1-essentials_build/bin/ffprobe.exe", "ffprobe", 0 },
               { "ffmpeg-7.1-essentials_build/bin/ffmpeg.exe", "ffmpeg", 0 },
               { "ffmpeg-7.1-essentials_build/bin/ffplay.exe", "ffplay", 0 },
               { "ffmpeg-7.1-essentials_build/doc/ffmpeg.exe.txt", "notes", 0 } }
        << QByteArray("ffmpeg") << QByteArray("ffprobe") << installed;
    // Both programs or none: ffmpeg.exe is found here, yet it must not be installed without its
    // partner.
    QTest::newRow("no ffprobe.exe: nothing installed")
        << QList<ZipMember> { { "build/bin/ffmpeg.exe", "ffmpeg", 0 } } << QByteArray() << QByteArray()
        << manualInstall;
}

void tst_FindFFmpegInstall::windowsInstallFromEssentials()
{
    QFETCH(QList<ZipMember>, members);
    QFETCH(QByteArray, ffmpeg);
    QFETCH(QByteArray, ffprobe);
    QFETCH(QString, message);
    setup_->prefsFor(QStringLiteral("Windows"));
    const auto find = setup_->findFFmpeg();
    const QString archive = setup_->root.filePath(QStringLiteral("essentials-build.zip"));
    writeZip(archive, members);
    setup_->serveArchive(
        QStringLiteral("/win/essentials.zip"), contentOf(archive), sha256Hex(contentOf(archive)));
    const QByteArray before = setup_->prefs->serialized();

    find->downloadFFmpeg();
    QCOMPARE(setup_->dialogs.texts(), QStringList { message });
    const QDir folder(setup_->installFolder());
    // An empty expected content stands for "not installed", so the file's existence is compared
    // with whether there is any content to expect.
    QCOMPARE(folder.exists(QStringLiteral("ffmpeg.exe")), !ffmpeg.isEmpty());
    if (!ffmpeg.isEmpty()) {
        QCOMPARE(contentOf(folder.filePath(QStringLiteral("ffmpeg.exe"))), ffmpeg);
        QCOMPARE(contentOf(folder.filePath(QStringLiteral("ffprobe.exe"))), ffprobe);
        // The exact list shows that the programs land directly in the install folder, without the
        // archive's subfolders and other members.
        QCOMPARE(folder.entryList(QDir::Files), (QStringList { "ffmpeg.exe", "ffprobe.exe" }));
    }
    QCOMPARE(setup_->prefs->serialized(), before); // preferences that point elsewhere stay
    QVERIFY(QFileInfo::exists(setup_->temp(QStringLiteral("essentials.zip"))));
    // An essentials archive that was fetched and passed its checksum settles the matter, even when
    // it lacks a program: full.7z is no second try for that case.
    QVERIFY(!setup_->server.requested().contains(QStringLiteral("/win/full.7z")));
}

void tst_FindFFmpegInstall::windowsInstallFromFull_data()
{
    // The two flags are independent, except that a left file with a wrong checksum is refused
    // outright and not replaced by a download.
    QTest::addColumn<bool>("leftFromEarlier"); // a full.7z is in the temporary folder already
    QTest::addColumn<bool>("checksumMatches");

    QTest::newRow("full.7z left from an earlier attempt, no download") << true << true;
    QTest::newRow("full.7z downloaded") << false << true;
    QTest::newRow("full.7z left, but not the published one: refused") << true << false;
}

// essentials.zip is not served, so the first attempt ends in a 404, and that failure is what leads
// on to full.7z.
void tst_FindFFmpegInstall::windowsInstallFromFull()
{
    QFETCH(bool, leftFromEarlier);
    QFETCH(bool, checksumMatches);
    setup_->prefsFor(QStringLiteral("Windows"));
    // Debian's 7za stands in for the shipped 7za.exe.
    QTemporaryDir resources;
    QVERIFY(QFile::link(QStringLiteral("/usr/bin/7za"), resources.filePath(QStringLiteral("7za.exe"))));
    // The folder with the linked 7za.exe is handed over as a resource folder, where the unpacking
    // program is looked up. It has to outlive the download.
    const auto find = setup_->findFFmpeg({ resources.path() });
    const QString archive = setup_->root.filePath(QStringLiteral("full-build.7z"));
    write7z(archive,
        { { "ffmpeg-7.1-full_build/bin/ffmpeg.exe", "ffmpeg", 0 },
            { "ffmpeg-7.1-full_build/bin/ffprobe.exe", "ffprobe", 0 },
            { "ffmpeg-7.1-full_build/README.txt", "readme", 0 } });
    const QByteArray full = contentOf(archive);
    // The checksum is served in every row, because a full.7z left from earlier is measured against
    // it too. The digest of "other" is valid in form but belongs to no archive here.
    setup_->serveArchive(
        QStringLiteral("/win/full.7z"), full, checksumMatches ? sha256Hex(full) : sha256Hex("other"));
    if (leftFromEarlier)
        QVERIFY(QFile::copy(archive, setup_->temp(QStringLiteral("full.7z"))));
    // An earlier installation, which 7za would otherwise stop at to ask about.
    QVERIFY(QDir().mkpath(setup_->installFolder()));
    // The old content differs from the new, so the check below proves that the file was
    // overwritten and not just left in place.
    writeFile(QDir(setup_->installFolder()).filePath(QStringLiteral("ffmpeg.exe")), "earlier ffmpeg");
    const QByteArray before = setup_->prefs->serialized();

    find->downloadFFmpeg();
    // One dialog for the failed essentials download and one for the outcome of full.7z.
    QCOMPARE(setup_->dialogs.calls.size(), 2);
    QCOMPARE(
        setup_->dialogs.calls[0].text, QStringLiteral("Download failed: status code 404\nno such file here"));
    // Compares two truth values: the refusal must appear when the checksum is wrong and must not
    // appear when it is right.
    QCOMPARE(setup_->dialogs.calls[1].text.startsWith(QLatin1String("FFmpeg / FFprobe were not installed")),
        !checksumMatches);
    if (checksumMatches) {
        QCOMPARE(setup_->dialogs.calls[1].text, installed);
        const QDir folder(setup_->installFolder());
        QCOMPARE(folder.entryList(QDir::Files), (QStringList { "ffmpeg.exe", "ffprobe.exe" }));
        QCOMPARE(contentOf(folder.filePath(QStringLiteral("ffmpeg.exe"))), QByteArray("ffmpeg"));
        QCOMPARE(contentOf(folder.filePath(QStringLiteral("ffprobe.exe"))), QByteArray("ffprobe"));
    }
    // full.7z is removed in every row, installed or refused, unlike essentials.zip, which stays. A
    // refused file therefore cannot block the next attempt.
    QVERIFY(!QFileInfo::exists(setup_->temp(QStringLiteral("full.7z"))));
    // The archive is requested exactly when none was left in the temporary folder.
    QCOMPARE(setup_->server.requested().contains(QStringLiteral("/win/full.7z")), !leftFromEarlier);
    QCOMPARE(setup_->prefs->serialized(), before);
}

// On a platform that is neither Darwin nor Windows, downloadFFmpeg() goes straight to the closing
// message, and the server sees no request at all.
void tst_FindFFmpegInstall::otherPlatformsOnlyProbe()
{
    setup_->prefsFor(QStringLiteral("Linux"));
    const auto find = setup_->findFFmpeg();

    find->downloadFFmpeg();
    QCOMPARE(setup_->dialogs.texts(), QStringList { installed });
    QCOMPARE(setup_->server.requested(), QStringList());
}

QTEST_MAIN(tst_FindFFmpegInstall)
#include "tst_find_ffmpeg_install.moc"
