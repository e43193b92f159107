/*
 * Runs programAnswersVersion against small shell scripts written into temporary folders, so no
 * installed ffmpeg is needed. A script passes when it writes the word version to stderr, in
 * capitals, small or mixed letters, and ends within the time limit. The platform given to the
 * probe is injected, so the macOS quarantine step can be checked on another Unix system by naming
 * it Darwin.
 */
#include "ffmpeg/program_probe.h"
#include "ffmpeg_test_files.h"
#include "sandbox_platform.h"
#include "test_files.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

class tst_ProgramProbe : public QObject {
    Q_OBJECT

private slots:
    void probe_data();
    void probe();
    void neverEndingProgramFailsWithinTheTimeLimit();
    void quarantineIsRemovedFirstOnMacOnly_data();
    void quarantineIsRemovedFirstOnMacOnly();

private:
    QTemporaryDir dir_;
};

void tst_ProgramProbe::probe_data()
{
    QTest::addColumn<QByteArray>("body"); // empty: no file at all
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("works");

    QTest::newRow("banner on stderr") << workingProgram << true << true;
    QTest::newRow("VERSION in capitals on stderr")
        << QByteArray("echo 'FFPROBE VERSION 7' >&2\n") << true << true;
    QTest::newRow("VeRsIoN in mixed case on stderr")
        << QByteArray("echo 'ffmpeg VeRsIoN 5' >&2\n") << true << true;
    QTest::newRow("exit status plays no part") << QByteArray("echo version >&2\nexit 3\n") << true << true;
    QTest::newRow("version only on stdout") << QByteArray("echo 'ffmpeg version 6'\n") << true << false;
    QTest::newRow("stderr without the word") << QByteArray("echo 'usage: ffmpeg' >&2\n") << true << false;
    // The shell's printf receives \377 and writes the byte 0xFF, which occurs nowhere in valid
    // UTF-8. The answer is then no, although the word version stands before it.
    QTest::newRow("version amid stderr that is no UTF-8")
        << QByteArray("printf 'ffmpeg version \\377\\n' >&2\n") << true << false;
    QTest::newRow("file that is not executable") << workingProgram << false << false;
    QTest::newRow("no file") << QByteArray() << true << false;
}

void tst_ProgramProbe::probe()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, executable);
    QFETCH(bool, works);
    // The row's tag doubles as the file name in a folder shared by the rows, so tags must differ
    // and hold no slash. An empty body writes nothing, and the probe meets a missing path.
    const QString path = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()));
    if (!body.isEmpty())
        executable ? writeProgram(path, body) : writeFile(path, "#!/bin/sh\n" + body);

    QCOMPARE(programAnswersVersion(path, injectedPlatform(QStringLiteral("Linux"), dir_.path())), works);
}

void tst_ProgramProbe::neverEndingProgramFailsWithinTheTimeLimit()
{
    const QString path = dir_.filePath(QStringLiteral("hangs"));
    // The version is printed before the hang, so output alone does not satisfy the probe. exec
    // puts sleep in the shell's place, so killing the process leaves no child holding stderr open.
    writeProgram(path, "echo 'ffmpeg version 6' >&2\nexec sleep 600\n");
    QElapsedTimer clock;
    clock.start();

    QVERIFY(!programAnswersVersion(path, injectedPlatform(QStringLiteral("Linux"), dir_.path())));
    QVERIFY2(clock.elapsed() < probeTimeLimitMs + 2000, qPrintable(QString::number(clock.elapsed())));
    // The lower bound shows that the limit really ran out. A script that failed to start would
    // also give false, but at once.
    QVERIFY(clock.elapsed() >= probeTimeLimitMs);
}

void tst_ProgramProbe::quarantineIsRemovedFirstOnMacOnly_data()
{
    QTest::addColumn<QString>("systemName");
    QTest::addColumn<QByteArray>("xattrLog");

    QTest::newRow("Darwin runs xattr -dr com.apple.quarantine <path>")
        << QStringLiteral("Darwin") << QByteArray("-dr|com.apple.quarantine|<path>|\n");
    QTest::newRow("Linux runs no xattr") << QStringLiteral("Linux") << QByteArray();
}

void tst_ProgramProbe::quarantineIsRemovedFirstOnMacOnly()
{
    QFETCH(QString, systemName);
    QFETCH(QByteArray, xattrLog);
    QTemporaryDir root;
    Platform platform = injectedPlatform(systemName, root.path());
    platform.executableSearchPath = QStringList { root.path() };
    const QString log = root.filePath(QStringLiteral("xattr.log"));
    // A failing xattr, as when the file carries no such attribute: the probe goes on.
    writeProgram(root.filePath(QStringLiteral("xattr")),
        "for a in \"$@\"; do printf '%s|' \"$a\"; done >> '" + log.toUtf8() + "'\necho >> '" + log.toUtf8()
            + "'\necho 'No such xattr' >&2\nexit 1\n");
    const QString program = root.filePath(QStringLiteral("ffmpeg"));
    writeProgram(program, workingProgram);

    QVERIFY(programAnswersVersion(program, platform));
    QFile written(log);
    written.open(QIODevice::ReadOnly);
    // On Linux the log is never created, so reading gives an empty array, equal to the expected
    // one. On Darwin each argument ends in a bar and each run in a newline, so a second run would
    // add a line and fail here.
    QCOMPARE(written.readAll(), QByteArray(xattrLog).replace("<path>", program.toUtf8()));
}

QTEST_GUILESS_MAIN(tst_ProgramProbe)
#include "tst_program_probe.moc"
