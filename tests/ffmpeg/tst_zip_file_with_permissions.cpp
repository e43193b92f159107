/*
 * Packs small archives with writeZip, reads them through ZipFileWithPermissions and checks what
 * reaches the disk. Two ways out are covered: extract keeps the member's path below a folder,
 * copyTo writes one member to a given file. The tests pin down which stored Unix mode bits
 * survive, which members are refused, and that a refusal returns false and leaves its reason in
 * errorString. Each test has its own QTemporaryDir, so the only shared state is the process-wide
 * umask, which one test changes and restores.
 */
#include "ffmpeg/zip_file_with_permissions.h"
#include "ffmpeg_test_files.h"
#include "test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

unsigned permissionBits(const QString& path)
{
    struct stat info { };
    // stat follows links, so this is the mode of the file finally reached. The mask leaves at most
    // 0xFFF, so the failure value 0xFFFF equals no real mode and a missing file fails the
    // comparison.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0xFFFFu;
}

} // namespace

class tst_ZipFileWithPermissions : public QObject {
    Q_OBJECT

private slots:
    void extractSetsTheStoredMode_data();
    void extractSetsTheStoredMode();
    void memberLeadingOutIsRefused_data();
    void memberLeadingOutIsRefused();
    void memberThatIsNoRegularFileIsRefused_data();
    void memberThatIsNoRegularFileIsRefused();
    void linkAtTheTargetIsReplacedNotFollowed_data();
    void linkAtTheTargetIsReplacedNotFollowed();
    void namelistKeepsTheArchiveOrderAndCopyToWritesTheContent();
    void brokenArchiveSaysSo();
    void extractIntoAFolderUnderAFileFails();
};

void tst_ZipFileWithPermissions::extractSetsTheStoredMode_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<unsigned>("stored"); // the whole st_mode, as zip tools on Unix store it
    QTest::addColumn<unsigned>("expected");

    QTest::newRow("program 0755 becomes executable") << "ffprobe" << 0100755u << 0755u;
    QTest::newRow("0640 kept as it is") << "ffmpeg" << 0100640u << 0640u;
    // In 0104755 the 0100000 part means regular file and 04000 is set-user-ID. Only 0755 may reach
    // the disk.
    QTest::newRow("set-user-ID dropped") << "ffmpeg" << 0104755u << 0755u;
    QTest::newRow("0777 loses the write bits of others") << "ffmpeg" << 0100777u << 0755u;
    // 0103775 is a regular file with 02000 for set-group-ID, 01000 for sticky and 0775. The result
    // 0755 shows that the group's write bit goes as well.
    QTest::newRow("set-group-ID and sticky dropped") << "ffmpeg" << 0103775u << 0755u;
    // With no mode stored, the file keeps what its creation gave it: 0666 less the test's umask
    // 0022 is 0644.
    QTest::newRow("nothing stored keeps the written file's mode") << "ffmpeg" << 0u << 0644u;
    QTest::newRow("member in a sub-folder lands inside") << "bin/ffmpeg" << 0100755u << 0755u;
}

void tst_ZipFileWithPermissions::extractSetsTheStoredMode()
{
    QFETCH(QString, member);
    QFETCH(unsigned, stored);
    QFETCH(unsigned, expected);
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("a.zip"));
    writeZip(archive, { { member, "#!/bin/sh\necho ffmpeg version >&2\n", stored } });
    // Fixing the mask makes the expected modes independent of the account that runs the tests. It
    // is put back before the first check, because a failing QVERIFY2 returns from the function at
    // once and would leave it changed for later tests.
    const mode_t previous = ::umask(0022);

    ZipFileWithPermissions zip(archive);
    // The folder out does not exist yet, and bin/ffmpeg needs one more level, so extract has to
    // create folders itself.
    const bool extracted = zip.extract(member, dir.filePath(QStringLiteral("out")));
    ::umask(previous);
    QVERIFY2(extracted, qPrintable(zip.errorString()));
    const QString target = dir.filePath(QStringLiteral("out/") + member);
    QCOMPARE(permissionBits(target), expected);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("#!/bin/sh\necho ffmpeg version >&2\n"));
}

void tst_ZipFileWithPermissions::memberLeadingOutIsRefused_data()
{
    QTest::addColumn<QString>("member");

    QTest::newRow("parent folder") << "../escaped";
    // The first step up only leaves bin, the second leaves the target folder: from install/inner
    // the path ends at install/escaped.
    QTest::newRow("parent folder after a sub-folder") << "bin/../../escaped";
    // A backslash is an ordinary character in Unix file names, yet this member must be refused
    // there too.
    QTest::newRow("parent folder with backslashes") << "..\\escaped";
    QTest::newRow("absolute path") << "/tmp/escaped";
    QTest::newRow("drive letter") << "C:/escaped";
}

void tst_ZipFileWithPermissions::memberLeadingOutIsRefused()
{
    QFETCH(QString, member);
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("slip.zip"));
    writeZip(archive, { { member, "evil", 0100755 } });
    // The folder lies two levels deep so that a member climbing one level up would land in
    // install, still inside the temporary folder, where the test can look for it.
    const QString folder = dir.filePath(QStringLiteral("install/inner"));
    QVERIFY(QDir().mkpath(folder));

    ZipFileWithPermissions zip(archive);
    // The name is listed unchanged, so the refusal comes from extract itself and is not a case of
    // a member that was not found.
    QVERIFY(zip.namelist().contains(member));
    QVERIFY(!zip.extract(member, folder));
    QVERIFY2(
        zip.errorString().contains(QLatin1String("leads out of the folder")), qPrintable(zip.errorString()));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("install/escaped"))));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/escaped")));
    // Catches a member written inside the folder after all, such as a sub-folder named C: for the
    // drive letter row.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_ZipFileWithPermissions::memberThatIsNoRegularFileIsRefused_data()
{
    QTest::addColumn<unsigned>("stored");
    QTest::addColumn<bool>("copy"); // copyTo instead of extract

    // The file type sits above the permission bits: 0120000 is a link, 0020000 a character device,
    // 0010000 a pipe and 0040000 a folder, where a regular file has 0100000.
    QTest::newRow("symbolic link, extracted") << 0120777u << false;
    QTest::newRow("symbolic link, copied") << 0120777u << true;
    QTest::newRow("character device") << 0020644u << false;
    QTest::newRow("named pipe") << 0010644u << false;
    QTest::newRow("folder") << 0040755u << false;
}

void tst_ZipFileWithPermissions::memberThatIsNoRegularFileIsRefused()
{
    QFETCH(unsigned, stored);
    QFETCH(bool, copy);
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("link.zip"));
    // How zip tools store a link: the member's content is the link's target.
    writeZip(archive, { { "ffmpeg", "/etc/passwd", stored } });
    const QString target = dir.filePath(QStringLiteral("ffmpeg"));

    ZipFileWithPermissions zip(archive);
    QVERIFY(!(copy ? zip.copyTo(QStringLiteral("ffmpeg"), target)
                   : zip.extract(QStringLiteral("ffmpeg"), dir.path())));
    QVERIFY2(zip.errorString().contains(QLatin1String("ffmpeg from "))
            && zip.errorString().contains(QLatin1String("not a regular file")),
        qPrintable(zip.errorString()));
    QVERIFY(!QFileInfo::exists(target));
    // Hidden is included so that a temporary file with a leading dot, left over from the refused
    // write, would show up too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("link.zip") });
}

void tst_ZipFileWithPermissions::linkAtTheTargetIsReplacedNotFollowed_data()
{
    QTest::addColumn<bool>("copy"); // copyTo instead of extract

    QTest::newRow("extract") << false;
    QTest::newRow("copyTo") << true;
}

void tst_ZipFileWithPermissions::linkAtTheTargetIsReplacedNotFollowed()
{
    QFETCH(bool, copy);
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("a.zip"));
    writeZip(archive, { { "ffmpeg", "new program", 0100755 } });
    const QString victim = dir.filePath(QStringLiteral("someone-elses-file"));
    writeFile(victim, "precious");
    const QString folder = dir.filePath(QStringLiteral("install"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("ffmpeg"));
    // The target now points to the other file. Opening it for writing would go through the link
    // and overwrite that file's content.
    QVERIFY(QFile::link(victim, target));

    ZipFileWithPermissions zip(archive);
    QVERIFY2(
        copy ? zip.copyTo(QStringLiteral("ffmpeg"), target) : zip.extract(QStringLiteral("ffmpeg"), folder),
        qPrintable(zip.errorString()));

    QCOMPARE(contentOf(victim), QByteArray("precious"));
    QVERIFY(!QFileInfo(target).isSymLink());
    // Reading through a link would give the same text, so this check means something only together
    // with the two above.
    QCOMPARE(contentOf(target), QByteArray("new program"));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("ffmpeg") });
}

void tst_ZipFileWithPermissions::namelistKeepsTheArchiveOrderAndCopyToWritesTheContent()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("a.zip"));
    // The order is deliberately not alphabetical, as a/ffprobe.exe would then come first. Two
    // members share the file name ffmpeg.exe, so copyTo must match the whole member path to
    // deliver "second" and not "first".
    writeZip(archive,
        { { "old/ffmpeg.exe", "first", 0 }, { "a/ffprobe.exe", "probe", 0 },
            { "new/ffmpeg.exe", "second", 0 } });

    ZipFileWithPermissions zip(archive);
    QCOMPARE(zip.namelist(), (QStringList { "old/ffmpeg.exe", "a/ffprobe.exe", "new/ffmpeg.exe" }));
    QVERIFY(zip.copyTo(QStringLiteral("new/ffmpeg.exe"), dir.filePath(QStringLiteral("ffmpeg.exe"))));
    QFile copied(dir.filePath(QStringLiteral("ffmpeg.exe")));
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("second"));
    QVERIFY(!zip.copyTo(QStringLiteral("c/none.exe"), dir.filePath(QStringLiteral("none.exe"))));
}

void tst_ZipFileWithPermissions::brokenArchiveSaysSo()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("broken.zip"));
    writeFile(archive, "<html>not a zip</html>");

    // A failed open shows only in isOpen and errorString. The object stays usable: namelist is
    // then empty and extract returns false.
    ZipFileWithPermissions zip(archive);
    QVERIFY(!zip.isOpen());
    QVERIFY(zip.errorString().contains(QLatin1String("is not a readable zip archive")));
    QCOMPARE(zip.namelist(), QStringList());
    QVERIFY(!zip.extract(QStringLiteral("ffmpeg"), dir.path()));
}

void tst_ZipFileWithPermissions::extractIntoAFolderUnderAFileFails()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("a.zip"));
    writeZip(archive, { { "ffmpeg", "program", 0100755 } });
    writeFile(dir.filePath(QStringLiteral("file")), "a file where a folder should be");

    ZipFileWithPermissions zip(archive);
    // A folder cannot be created below a regular file, not even by root, so this failure does not
    // depend on who runs the test.
    QVERIFY(!zip.extract(QStringLiteral("ffmpeg"), dir.filePath(QStringLiteral("file/Applications/"))));
    QVERIFY(!zip.errorString().isEmpty());
}

QTEST_GUILESS_MAIN(tst_ZipFileWithPermissions)
#include "tst_zip_file_with_permissions.moc"
