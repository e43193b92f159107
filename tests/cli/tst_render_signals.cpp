// A command-line run ended by a signal, as Ctrl+C, a closed terminal or a scheduler's cancel
// end it: the finished files stay, the one being written goes, no encoder outlives the run.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// The children of `parent` (FFmpeg), from the process table.
QList<qint64> childrenOf(qint64 parent)
{
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        if (!isProcess)
            continue;
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold spaces, the last ")" ends it.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == parent)
            children << pid;
    }
    return children;
}

// Running, not a zombie waiting to be reaped.
bool isAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}

QString commandOf(qint64 pid)
{
    QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return command.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(command.readAll().replace('\0', ' '))
                                             : QString();
}

QStringList temporaryFiles(const QString& folder, const QString& stem = QStringLiteral("*"))
{
    return QDir(folder).entryList({ "." + stem + ".pw-*" }, QDir::Files | QDir::Hidden);
}

} // namespace

class TestRenderSignals : public QObject {
    Q_OBJECT

private slots:
    void aSignalKeepsFinishedFilesOnly_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("movies");
        QTest::newRow("TERM during a movie") << int(SIGTERM) << true;
        QTest::newRow("INT during LTC") << int(SIGINT) << false;
        QTest::newRow("HUP during LTC") << int(SIGHUP) << false;
    }

    void aSignalKeepsFinishedFilesOnly()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, movies);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString out = folder.filePath(QStringLiteral("out"));
        // A short clip that finishes, then one long enough to be cut short.
        QStringList arguments;
        if (movies)
            arguments << "--set"
                      << "VITCout=true"
                      << "--set"
                      << "codec=PNG";
        arguments << "--clip"
                  << "25,10000000,00000010,,finished"
                  << "--clip" << (movies ? "25,11000000,00100000,,cut" : "25,11000000,10000000,,cut")
                  << "--out" << out;
        QProcess run;
        run.start(QStringLiteral(PW_RENDER_CLI), arguments);
        QVERIFY(run.waitForStarted());

        const QString kind = movies ? QStringLiteral(".mov") : QStringLiteral(".wav");
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        // Once the first file is done and the second is under way, its encoder running.
        QList<qint64> children;
        while (
            !(said.contains("finished" + kind.toUtf8() + " is done") && !temporaryFiles(out, "cut").isEmpty()
                && (!movies || !(children = childrenOf(run.processId())).isEmpty()))) {
            QVERIFY2(run.state() == QProcess::Running && waited.elapsed() < 60000, said.constData());
            run.waitForReadyRead(20);
            said += run.readAllStandardError();
        }
        ::kill(pid_t(run.processId()), signalNumber);
        QVERIFY(run.waitForFinished(10000));
        said += run.readAllStandardError();

        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 128 + signalNumber);
        QVERIFY2(said.contains("the file being written was removed"), said.constData());
        const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(
            left.contains("finished" + kind) && !left.contains("cut" + kind), qPrintable(left.join(' ')));
        QVERIFY2(temporaryFiles(out).isEmpty(), qPrintable(left.join(' ')));
        // Killed, though the kernel may take a moment to end it on a busy machine.
        for (const qint64 child : children)
            QTRY_VERIFY2_WITH_TIMEOUT(!isAlive(child),
                qPrintable(QStringLiteral("child %1 still runs: %2").arg(child).arg(commandOf(child))), 5000);
    }
};

QTEST_GUILESS_MAIN(TestRenderSignals)
#include "tst_render_signals.moc"
