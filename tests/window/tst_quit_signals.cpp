// The real window, ended by a signal as a logout or `kill` ends it, saves its settings first.
#include "test_files.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class TestQuitSignals : public QObject {
    Q_OBJECT
private slots:
    void signalSavesAsQuit_data();
    void signalSavesAsQuit();
};

void TestQuitSignals::signalSavesAsQuit_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM: kill, shutdown") << int(SIGTERM);
    QTest::newRow("SIGINT: Ctrl+C in the terminal") << int(SIGINT);
    QTest::newRow("SIGHUP: logout") << int(SIGHUP);
}

void TestQuitSignals::signalSavesAsQuit()
{
    QFETCH(int, number);
    QTemporaryDir home;
    // The settings folder of its own: XDG_DATA_HOME/Ombrel/Pulsewright.
    const QString settings = home.filePath("Ombrel/Pulsewright/preferences.json");
    // Another version's file: the start writes the defaults at once (its "SAVING" tells that
    // the window, and the signal handling before it, are set up); only a close adds `prefpath`.
    writeFile(settings, "{\"version\": \"1.9.5\", \"colorsystem\": \"30\"}");

    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    window.setProcessEnvironment(environment);
    window.start(QStringLiteral(PW_WINDOW), QStringList());
    QVERIFY(window.waitForStarted());
    QByteArray out;
    while (!out.contains("SAVING") && window.waitForReadyRead(30000))
        out += window.readAllStandardOutput();
    QVERIFY2(out.contains("SAVING"), out.constData());
    QVERIFY(!readFile(settings).contains("prefpath"));

    ::kill(pid_t(window.processId()), number);
    QVERIFY(window.waitForFinished(30000));
    out += window.readAllStandardOutput();
    QCOMPARE(window.exitStatus(), QProcess::NormalExit);
    QCOMPARE(window.exitCode(), 0);
    QCOMPARE(out.count("SAVING\n" + settings.toUtf8() + "\n"), 2);
    // The close wrote the whole object, `prefpath` last.
    const QByteArray saved = readFile(settings);
    const QByteArray folder = home.filePath("Ombrel/Pulsewright").toUtf8();
    QVERIFY2(saved.endsWith("    \"prefpath\": \"" + folder + "\"\n}"), saved.constData());
    QVERIFY2(saved.contains("\"version\": \"1.9.6\""), saved.constData());
}

QTEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_quit_signals.moc"
