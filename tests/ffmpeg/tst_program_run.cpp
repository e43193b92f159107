/*
 * Runs shell scripts through runProgram with a short time limit and checks what comes back in
 * ProgramRun. The scripts flood their output, leave children behind or end normally. Together they
 * pin down that a run stops at its limit, that each stream is capped separately, and that a
 * wrapper's children don't outlive it.
 */
#include "ffmpeg/program_run.h"
#include "test_files.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Short, to keep the tests quick, but the script that ends normally must also start and finish
// within it.
constexpr int timeLimitMs = 500;
// The wait's own slack: starting the shell, killing and reaping it.
constexpr int slackMs = 2000;

} // namespace

class tst_ProgramRun : public QObject {
    Q_OBJECT

private slots:
    void floodingProgramEndsAtTheLimitWithItsOutputCapped_data();
    void floodingProgramEndsAtTheLimitWithItsOutputCapped();
    void childrenOfAWrapperEndWithIt();
    void outputOfAProgramThatEndsIsKept();

private:
    QTemporaryDir dir_;
};

void tst_ProgramRun::floodingProgramEndsAtTheLimitWithItsOutputCapped_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("outputBytes");
    QTest::addColumn<int>("errorBytes");

    QTest::newRow("yes on standard output") << QByteArray("exec yes\n") << keptOutputBytes << 0;
    // The echoed line counts towards the cap as well, so the total is still exactly
    // keptOutputBytes.
    QTest::newRow("zeros on standard error")
        << QByteArray("echo 'ffmpeg version 6' >&2\nexec cat /dev/zero >&2\n") << 0 << keptOutputBytes;
    // Both pipes fill at once here, from two processes, so the reader can't drain one stream and
    // leave the other waiting.
    QTest::newRow("a child floods both")
        << QByteArray("yes >&2 &\nexec yes\n") << keptOutputBytes << keptOutputBytes;
}

void tst_ProgramRun::floodingProgramEndsAtTheLimitWithItsOutputCapped()
{
    QFETCH(QByteArray, body);
    QFETCH(int, outputBytes);
    QFETCH(int, errorBytes);
    const QString path = dir_.filePath(QStringLiteral("floods"));
    writeProgram(path, body);
    QElapsedTimer clock;
    clock.start();

    const ProgramRun run = runProgram(path, {}, timeLimitMs);

    QVERIFY2(clock.elapsed() < timeLimitMs + slackMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(run.started);
    QVERIFY(!run.finished);
    // Equality checks both directions: the flood reached the cap, and nothing beyond it was kept.
    QCOMPARE(run.standardOutput.size(), outputBytes);
    QCOMPARE(run.standardError.size(), errorBytes);
}

void tst_ProgramRun::childrenOfAWrapperEndWithIt()
{
    // Lies in the temporary folder and is created only by the wrapper's background child, so its
    // existence proves that the child survived.
    const QString marker = dir_.filePath(QStringLiteral("child-outlived-the-limit"));
    const QString path = dir_.filePath(QStringLiteral("wrapper"));
    // The child would leave its mark well after the limit, unless it was ended with the wrapper.
    writeProgram(path, "(sleep 1.5; echo alive > '" + marker.toUtf8() + "') &\nsleep 600\n");

    const ProgramRun run = runProgram(path, {}, timeLimitMs);
    QVERIFY(!run.finished);
    // The run takes at least 0.5 s, so the check below comes 3 s or more after the start, while a
    // surviving child would have written the marker at about 1.5 s.
    QTest::qWait(2500);

    QVERIFY(!QFileInfo::exists(marker));
}

void tst_ProgramRun::outputOfAProgramThatEndsIsKept()
{
    const QString path = dir_.filePath(QStringLiteral("talks"));
    writeProgram(path, "echo out\necho err >&2\n");

    const ProgramRun run = runProgram(path, {}, timeLimitMs);

    QVERIFY(run.finished);
    QCOMPARE(run.standardOutput, QByteArray("out\n"));
    QCOMPARE(run.standardError, QByteArray("err\n"));
}

QTEST_GUILESS_MAIN(tst_ProgramRun)
#include "tst_program_run.moc"
