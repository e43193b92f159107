// pulsewright-render run as a process, as scripts run it.
#include "video/vitc_renderer.h"
#include "window_fixture.h"

#include <QProcess>
#include <QtTest>

namespace {

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks until the program ends, so both streams are complete when they are read. A run of more
// than two minutes, or a program that cannot be started, aborts the whole test program through
// qFatal, since there is no result to hand back. An empty workingFolder leaves the process in the
// test's own folder.
CliResult runCli(const QStringList& arguments, const QString& workingFolder = {})
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(PW_RENDER_CLI), arguments);
    if (!process.waitForFinished(120000))
        qFatal("pulsewright-render did not end");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A file that cannot be opened gives the same empty bytes as an empty file, so a comparison means
// something only after both folders are known to hold the same names, as sameFilesAsTheWindow
// checks first.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test pairs a slot with the one named after it plus `_data`: that one fills a table, and the
// test then runs once per row, fetching the row's columns by name. Every run of the program is a
// separate process, so rows share nothing but the files under folder_.
class TestRenderCli : public QObject {
    Q_OBJECT
private slots:
    void listsClips_data();
    void listsClips();
    void exitStatus_data();
    void exitStatus();
    void rendersIntoFolder();
    void allInOneTakesTheStem();
    void sameFilesAsTheWindow_data();
    void sameFilesAsTheWindow();

private:
    QTemporaryDir folder_;
};

void TestRenderCli::listsClips_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");
    const QString header = QStringLiteral("tcIn\tduration\ttcOut\tfps\tUserBits\tName");
    // 10000000 is read in pairs as 10:00:00:00, and one minute more gives the Out of 10:01:00:00.
    // The four user-bit digits are put in capitals and filled with zeros on the right, so 1a2b
    // becomes 1A2B0000.
    QTest::newRow("a clip typed as digits, user bits padded, named")
        << QStringList{"--clip", "25,10000000,00010000,1a2b,take1", "--list"}
        << QStringList{header, "10:00:00:00\t00:01:00:00\t10:01:00:00\t25\t1A2B0000\ttake1"};
    // At the full minute drop-frame counting skips the labels ;00 and ;01. Four frames on from
    // 00:00:59;28 are therefore ;29, 00:01:00;02, ;03 and ;04. The In typed with colons is still
    // listed with a semicolon, and the default name is made of rate, In and Out.
    QTest::newRow("drop-frame text and the default name")
        << QStringList{"--clip", "29.97d,00:00:59:28,00000004", "--list"}
        << QStringList{header, "00:00:59;28\t00:00:00;04\t00:01:00;04\t29.97d\t00000000\t29.97d_00005928_00010004"};
    // The empty fourth part stands for zero user bits, and all that follows it is the name, so the
    // comma inside "scene 1, take 2" does not split it.
    QTest::newRow("a name with commas")
        << QStringList{"--clip", "24,01000000,00000100,,scene 1, take 2", "--list"}
        << QStringList{header, "01:00:00:00\t00:00:01:00\t01:00:01:00\t24\t00000000\tscene 1, take 2"};
    QTest::newRow("an EDL: a clip per source range, at the rate set, FCM DROP FRAME making 29.97 drop-frame")
        << QStringList{"--set", "colorsystem=29.97", "--edl", QStringLiteral(PW_TEST_DATA_DIR "/../clips/edl/lower_case.edl"),
                       "--list"}
        << QStringList{header, "01:00:00;00\t00:00:01;00\t01:00:01;00\t29.97d\t00000000\t001_a001",
                       "05:00:00;00\t00:00:02;00\t05:00:02;00\t29.97d\t00000000\t002_b001",
                       "00:00:00;00\t00:00:02;00\t00:00:02;00\t29.97d\t00000000\t003_Lower Title"};
    QTest::newRow("sources in the order given")
        << QStringList{"--clip", "30,02000000,00000100", "--clip", "25,01000000,00000100", "--list"}
        << QStringList{header, "02:00:00:00\t00:00:01:00\t02:00:01:00\t30\t00000000\t30_02000000_02000100",
                       "01:00:00:00\t00:00:01:00\t01:00:01:00\t25\t00000000\t25_01000000_01000100"};
}

void TestRenderCli::listsClips()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, lines.join('\n') + '\n');
}

// Status 2 stands for a run refused because of its arguments or sources, 1 for one that failed
// while making its output, and 0 for success, where the message is a warning on standard error.
void TestRenderCli::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString clip = QStringLiteral("25,10000000,00000010");
    // The rows share this folder name, and a row with status 2 demands that the folder does not
    // exist. A row that could create it must therefore come after those, as the last one does.
    const QString out = folder_.filePath(QStringLiteral("status"));
    QTest::newRow("no arguments") << QStringList{} << 2 << "no clips";
    QTest::newRow("no mode") << QStringList{"--clip", clip} << 2 << "--list, --out DIR or --all-in-one FILE";
    QTest::newRow("two modes") << QStringList{"--clip", clip, "--list", "--out", out} << 2 << "only one";
    QTest::newRow("unknown argument") << QStringList{"--clip", clip, "--list", "--fast"} << 2 << "\"--fast\"";
    QTest::newRow("unknown setting") << QStringList{"--set", "speed=2", "--clip", clip, "--list"} << 2
                                     << "unknown setting \"speed\"";
    QTest::newRow("a switch given a word") << QStringList{"--set", "LTCout=yes", "--clip", clip, "--list"} << 2
                                           << "LTCout takes true or false";
    QTest::newRow("a level below -60") << QStringList{"--set", "volume=-75", "--clip", clip, "--list"} << 2
                                       << "volume takes";
    QTest::newRow("an unknown codec") << QStringList{"--set", "codec=DNxHD", "--clip", clip, "--list"} << 2
                                      << "codec takes";
    QTest::newRow("a clip of too few parts") << QStringList{"--clip", "25,10000000", "--list"} << 2
                                             << "RATE,IN,DURATION";
    QTest::newRow("\"same\" is no clip rate") << QStringList{"--clip", "same,10000000,00000010", "--list"} << 2
                                              << "none of";
    QTest::newRow("an incomplete duration, nothing rendered")
        << QStringList{"--clip", clip, "--clip", "25,10000000,100", "--out", out} << 2
        << "--clip 25,10000000,100: Incomplete In, Out or Duration TC";
    QTest::newRow("zero duration") << QStringList{"--clip", "25,10000000,00000000", "--list"} << 2
                                   << "Zero duration!";
    QTest::newRow("over midnight is only a warning")
        << QStringList{"--clip", "25,23595900,00000200", "--list"} << 0 << "You know this will run over midnight?";
    QTest::newRow("a missing ALE file") << QStringList{"--ale", folder_.filePath("none.ale"), "--list"} << 2
                                        << "Cannot read the ALE file";
    QTest::newRow("a missing EDL file") << QStringList{"--edl", folder_.filePath("none.edl"), "--list"} << 2
                                        << "Cannot read the EDL file";
    QTest::newRow("an EDL with broken lines, nothing rendered")
        << QStringList{"--edl", QStringLiteral(PW_TEST_DATA_DIR "/../clips/edl/broken.edl"), "--out", out} << 2
        << "line 4: the event line has 7 field(s)";
    QTest::newRow("an EDL range over midnight is only a warning")
        << QStringList{"--edl", QStringLiteral(PW_TEST_DATA_DIR "/../clips/edl/cuts.edl"), "--list"} << 0
        << "You know this will run over midnight?";
    QTest::newRow("a media file without timecode")
        << QStringList{"--media", QStringLiteral(PW_TEST_DATA_DIR "/CMakeLists.txt"), "--list"} << 2 << "ERROR ON";
    QTest::newRow("both outputs off") << QStringList{"--set", "LTCout=false", "--clip", clip, "--out", out} << 2
                                      << "Both LTC out and VITC out are disabled!";
    QTest::newRow("mixed rates in one movie")
        << QStringList{"--set", "VITCout=true", "--clip", clip, "--clip", "30,10000000,00000010",
                       "--all-in-one", out + "/day.mov"}
        << 2 << "You cannot have different framerates with VITC out!";
    // CMakeLists.txt is a file, so no folder can be made beneath it. The arguments themselves are
    // in order, hence status 1 and not 2.
    QTest::newRow("an output folder that cannot be made")
        << QStringList{"--clip", clip, "--out", QStringLiteral(PW_TEST_DATA_DIR "/CMakeLists.txt/out")} << 1
        << "cannot create the folder";
    QTest::newRow("FFmpeg missing") << QStringList{"--set", "VITCout=true", "--set", "FFmpeg=/nonexistent/ffmpeg",
                                                   "--clip", clip, "--out", out}
                                    << 1 << "/nonexistent/ffmpeg";
}

void TestRenderCli::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const CliResult result = runCli(arguments);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QCOMPARE(result.exitCode, exitCode);
    if (exitCode == 2)
        QVERIFY(!QFileInfo::exists(folder_.filePath(QStringLiteral("status"))));
}

void TestRenderCli::rendersIntoFolder()
{
    const QString out = folder_.filePath(QStringLiteral("new/folder"));
    const CliResult result = runCli({"--clip", "25,10000000,00000100,,a", "--clip", "30,10000000,00000100,,b",
                                     "--out", out});
    QCOMPARE(result.exitCode, 0);
    // On a pipe the window's status messages come one per line.
    QVERIFY2(result.err.contains(out + "/a.wav is done\n" + out + "/b.wav is done\n"), qPrintable(result.err));
    // One second is 25 frames of 1920 samples here and 30 frames of 1600 in the next line, 48000
    // samples of two bytes either way. Both files thus come to 654 + 96000 = 96654 bytes.
    QCOMPARE(QFileInfo(out + "/a.wav").size(), 654 + 25 * 1920 * 2);
    QCOMPARE(QFileInfo(out + "/b.wav").size(), 654 + 30 * 1600 * 2);
    // Renders a.wav again over the finished one: --quiet silences the status lines that the first
    // run printed.
    QVERIFY(runCli({"--clip", "25,10000000,00000100,,a", "--out", out, "--quiet"}).err.isEmpty());
}

// The name ends in .mov but no movie was asked for, so the stem is kept and a .wav comes out. The
// second clip starts at 00:00:01:00, exactly where the first ends.
void TestRenderCli::allInOneTakesTheStem()
{
    const QString out = folder_.filePath(QStringLiteral("day"));
    const CliResult result = runCli({"--clip", "25,00000000,00000100", "--clip", "25,00000100,00000100",
                                     "--all-in-one", out + "/combined.mov", "--quiet"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{"combined.wav"});
    // Two seconds of samples follow a single 654 bytes, 192654 in total; two complete files joined
    // end to end would be 654 bytes longer.
    QCOMPARE(QFileInfo(out + "/combined.wav").size(), 654 + 2 * 25 * 1920 * 2);
}

void TestRenderCli::sameFilesAsTheWindow_data()
{
    QTest::addColumn<bool>("allInOne");
    QTest::addColumn<bool>("vitc");
    QTest::newRow("one file per clip, LTC") << false << false;
    QTest::newRow("all in one, LTC") << true << false;
    QTest::newRow("one file per clip, LTC and movies") << false << true;
}

// Renders the same two clips through the window in this process and through the program in
// another, then compares the two folders byte by byte. Settings and clips are written out twice,
// so a change to one side must be repeated on the other.
void TestRenderCli::sameFilesAsTheWindow()
{
    QFETCH(bool, allInOne);
    QFETCH(bool, vitc);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(',');
    const QString windowOut = folder_.filePath(tag + "/window");
    const QString cliOut = folder_.filePath(tag + "/cli");
    QDir().mkpath(windowOut);

    WindowFixture fixture;
    Dialogs::install(&fixture.dialogs);
    Mywindow& window = fixture.window();
    window.prefs().setFlag(QStringLiteral("allinone"), allInOne);
    window.prefs().setFlag(QStringLiteral("VITCout"), vitc);
    window.prefs().setText(QStringLiteral("codec"), QStringLiteral("PNG"));
    window.prefs().setText(QStringLiteral("volume"), QStringLiteral("-12"));
    ClipEntry& entry = window.entry();
    // Twenty frames from 00:00:59;20 end at 00:01:00;12, so this clip crosses a minute where two
    // labels are dropped.
    entry.selectRate(QStringLiteral("29.97d"));
    entry.set_tc_in(QStringLiteral("00005920"));
    entry.set_tc_duration(QStringLiteral("00000020"));
    entry.set_ub(QStringLiteral("C0FFEE"));
    entry.add_clip();
    entry.selectRate(vitc && allInOne ? QStringLiteral("29.97d") : QStringLiteral("25"));
    entry.set_tc_in(QStringLiteral("23595900"));
    entry.set_tc_duration(QStringLiteral("00000110"));
    entry.set_ub(QStringLiteral("00000000"));
    entry.add_clip(QStringLiteral("late"));
    fixture.dialogs.paths << (allInOne ? windowOut + "/both.mov" : windowOut);
    window.render_clips();
    // Movies may still be in the making after render_clips returns; the macro keeps the event loop
    // running until the renderer is idle, for at most 60 seconds. Reading the folder earlier could
    // find half-written files.
    QTRY_VERIFY_WITH_TIMEOUT(!VitcRenderer::busy(), 60000);
    Dialogs::install(nullptr);

    QStringList arguments{"--set", "volume=-12", "--set", "codec=PNG", "--set", vitc ? "VITCout=true" : "VITCout=false",
                          "--clip", "29.97d,00005920,00000020,C0FFEE", "--clip", "25,23595900,00000110,,late", "--quiet"};
    arguments << (allInOne ? QStringList{"--all-in-one", cliOut + "/both.mov"} : QStringList{"--out", cliOut});
    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, 0);

    const QStringList made = QDir(windowOut).entryList(QDir::Files);
    QCOMPARE(QDir(cliOut).entryList(QDir::Files), made);
    // Guards against two empty folders passing as equal: two clips with movies make 2 x 2 = 4
    // files, without movies 2, and all in one without movies 1.
    QCOMPARE(made.size(), (allInOne ? 1 : 2) * (vitc ? 2 : 1));
    for (const QString& name : made)
        QVERIFY2(contents(windowOut + "/" + name) == contents(cliOut + "/" + name), qPrintable(name));
}

QTEST_MAIN(TestRenderCli)
#include "tst_render_cli.moc"
