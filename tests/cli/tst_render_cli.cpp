// pulsewright-render run as a process, as scripts run it.
#include "clips/entry_messages.h"
#include "farm_runs.h"
#include "pulsewright_version.h"
#include "test_files.h"
#include "video/vitc_renderer.h"
#include "window_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

} // namespace

// QtTest fills a table from the slot ending in _data and then calls the slot of the same name once
// per row. Runs of the command line go through runCli, or through a QProcess of the test's own
// where the output device or the environment matters. windowRefusesBeforeWriting and
// sameFilesAsTheWindow also drive the window inside this process, to hold both programs to the
// same rules and the same bytes.
class TestRenderCli : public QObject {
    Q_OBJECT
private slots:
    void listsClips_data();
    void listsClips();
    void mediaList_data();
    void mediaList();
    void exitStatus_data();
    void exitStatus();
    void windowRefusesBeforeWriting_data();
    void windowRefusesBeforeWriting();
    void rendersIntoFolder();
    void aLogGetsLinesWorthKeeping();
    void outsideTextCannotDriveTheTerminal();
    void anEncoderThatStopsReadingIsReportedOnce();
    void resultsThatCannotBeWrittenFail_data();
    void resultsThatCannotBeWrittenFail();
    void allInOneTakesTheStem();
    void allInOneKeepsDotsInTheName();
    void pathNotInTheSystemEncoding();
    void mediaSkipsAreOneLineEach();
    void sameFilesAsTheWindow_data();
    void sameFilesAsTheWindow();
    void helpWherever_data();
    void helpWherever();
    void versionWherever_data();
    void versionWherever();
    void verifyReadsBackWhatWasMade_data();
    void verifyReadsBackWhatWasMade();
    void argumentsMeanTheSameInEveryRun_data();
    void argumentsMeanTheSameInEveryRun();

private:
    // Both helpers write into folder_ and return the full path, so a row can use the call directly
    // as an argument.
    QString aleFile(const QString& name, const QString& titles, const QStringList& rows);
    QString textFile(const QString& name, const QString& text);
    // One folder for the whole test object, shared by its tests and rows. A _data slot writes its
    // input files before its first row runs, so two rows using the same file name would both read
    // the text written last. Output folders are therefore named after the test or the row.
    QTemporaryDir folder_;
};

void TestRenderCli::listsClips_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");
    // The tab-separated heading that --list prints before its clips; the expected lines of the
    // rows below begin with it.
    const QString header = QStringLiteral("tcIn\tduration\ttcOut\tfps\tUserBits\tName");
    // Eight digits are read as hours, minutes, seconds and frames: 10000000 is 10:00:00:00, and
    // one minute more gives 10:01:00:00. Short user bits are filled with zeros on the right and
    // put in capitals, 1a2b becoming 1A2B0000.
    QTest::newRow("a clip typed as digits, user bits padded, named")
        << QStringList { "--clip", "25,10000000,00010000,1a2b,take1", "--list" }
        << QStringList { header, "10:00:00:00\t00:01:00:00\t10:01:00:00\t25\t1A2B0000\ttake1" };
    // Drop-frame counting leaves out labels ;00 and ;01 at this minute. Four frames from
    // 00:00:59;28 are ;28, ;29, 00:01:00;02 and ;03, so the Out is 00:01:00;04. The In may be
    // typed with a colon before the frames and is still printed with a semicolon. The default name
    // is made of rate, In and Out.
    QTest::newRow("drop-frame text and the default name")
        << QStringList { "--clip", "29.97d,00:00:59:28,00000004", "--list" }
        << QStringList { header,
               "00:00:59;28\t00:00:00;04\t00:01:00;04\t29.97d\t00000000\t29.97d_00005928_00010004" };
    // Only the first four commas part the fields, so the rest belongs to the name, commas
    // included. The empty fourth field gives user bits of zeros.
    QTest::newRow("a name with commas")
        << QStringList { "--clip", "24,01000000,00000100,,scene 1, take 2", "--list" }
        << QStringList { header, "01:00:00:00\t00:00:01:00\t01:00:01:00\t24\t00000000\tscene 1, take 2" };
    QTest::newRow("an EDL: a clip per source range, at the rate set, FCM DROP FRAME making 29.97 drop-frame")
        << QStringList { "--set", "colorsystem=29.97", "--edl",
               QStringLiteral(PW_CLIP_FILES_DIR "/edl/lower_case.edl"), "--list" }
        << QStringList { header, "01:00:00;00\t00:00:01;00\t01:00:01;00\t29.97d\t00000000\t001_a001",
               "05:00:00;00\t00:00:02;00\t05:00:02;00\t29.97d\t00000000\t002_b001",
               "00:00:00;00\t00:00:02;00\t00:00:02;00\t29.97d\t00000000\t003_Lower Title" };
    // At this rate four labels go, ;00 to ;03. From 00:00:59;58 the four frames are ;58, ;59,
    // 00:01:00;04 and ;05, and the Out is ;06.
    QTest::newRow("59.94 drop-frame: full-rate labels, four dropped")
        << QStringList { "--clip", "59.94d,00:00:59:58,00000004", "--list" }
        << QStringList { header,
               "00:00:59;58\t00:00:00;04\t00:01:00;06\t59.94d\t00000000\t59.94d_00005958_00010006" };
    // Twenty-four clips of one hour, built by the loop rather than written out. The remainder by
    // 24 brings the last one round: hour 23 ends at 00:00:00:00, not at 24.
    QStringList day { header };
    for (int hour = 0; hour < 24; ++hour)
        day << QString::asprintf(
            "%02d:00:00:00\t01:00:00:00\t%02d:00:00:00\t60\t00000000\t60_%02d000000_%02d000000", hour,
            (hour + 1) % 24, hour, (hour + 1) % 24);
    QTest::newRow("--make-24 at 60") << QStringList { "--make-24", "60", "--list" } << day;
    // The rate set applies to the EDL alone; the --clip beside it brings its own. At 47.952 the
    // labels count 48 to the second, so one frame after 01:00:00:47 is 01:00:01:00.
    const QString transitions = QStringLiteral(PW_CLIP_FILES_DIR "/edl/transitions.edl");
    QTest::newRow("an EDL read at 50, set by --set colorsystem, and a clip at 47.952")
        << QStringList { "--set", "colorsystem=50", "--edl", transitions, "--clip",
               "47.952,01000047,00000001", "--list" }
        << QStringList { header, "01:00:00:00\t00:00:10:00\t01:00:10:00\t50\t00000000\t001_A001",
               "02:00:00:00\t00:00:05:00\t02:00:05:00\t50\t00000000\t002_B001",
               "03:00:00:00\t00:00:02:00\t03:00:02:00\t50\t00000000\t003_C001",
               "10:00:00:00\t00:00:03:00\t10:00:03:00\t50\t00000000\t004_GFX1",
               "11:00:00:00\t00:00:01:12\t11:00:01:12\t50\t00000000\t005_GFX2",
               "12:00:00:00\t00:00:02:00\t12:00:02:00\t50\t00000000\t006_GFX3",
               "12:00:02:00\t00:00:01:00\t12:00:03:00\t50\t00000000\t007_GFX3",
               "00:00:00:00\t00:00:02:00\t00:00:02:00\t50\t00000000\t008_title card",
               "13:00:00:00\t00:00:01:00\t13:00:01:00\t50\t00000000\t009_GFX4",
               "01:00:00:47\t00:00:00:01\t01:00:01:00\t47.952\t00000000\t47.952_01000047_01000100" };
    // The later timecode is given first and must stay first: clips keep the order of the arguments
    // and are not sorted by timecode or rate.
    QTest::newRow("sources in the order given")
        << QStringList { "--clip", "30,02000000,00000100", "--clip", "25,01000000,00000100", "--list" }
        << QStringList { header, "02:00:00:00\t00:00:01:00\t02:00:01:00\t30\t00000000\t30_02000000_02000100",
               "01:00:00:00\t00:00:01:00\t01:00:01:00\t25\t00000000\t25_01000000_01000100" };
}

void TestRenderCli::listsClips()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, 0);
    // The whole output is compared, with its last line break, so a notice that strayed onto
    // standard output would fail the row.
    QCOMPARE(result.out, lines.join('\n') + '\n');
}

void TestRenderCli::mediaList_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("notice"); // on standard error, or empty
    QTest::newRow("25 fps: the list alone on standard output")
        << "25"
        << "10:00:00:00\t00:00:02:00\t10:00:02:00\t25\t00000000\t25_10000000_10000200"
        << "";
    QTest::newRow("50 fps: a clip at 50")
        << "50"
        << "10:00:00:00\t00:00:02:00\t10:00:02:00\t50\t00000000\t50_10000000_10000200"
        << "";
    // A rate with no clip rate of its own is taken at 25 with a notice, and the run still exits 0.
    // The clip line is the one a 25 fps file gives, since the movie also lasts two seconds.
    QTest::newRow("12 fps: a notice, not a refusal")
        << "12"
        << "10:00:00:00\t00:00:02:00\t10:00:02:00\t25\t00000000\t25_10000000_10000200"
        << "is 12 fps; its clip is made at 25";
}

void TestRenderCli::mediaList()
{
    QFETCH(QString, rate);
    QFETCH(QString, clip);
    QFETCH(QString, notice);
    // The rate is part of the name, so each row makes and reads its own movie.
    const QString movie = folder_.filePath("media" + rate + ".mov");
    QProcess ffmpeg;
    // The movie is made on the spot by the ffmpeg found on the PATH: a two-second test picture
    // whose timecode starts at 10:00:00:00. That start and length give the In, duration and Out of
    // the rows.
    ffmpeg.start("ffmpeg",
        { "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=" + rate, "-t", "2", "-timecode",
            "10:00:00:00", movie });
    // waitForFinished is also false when ffmpeg could not be started, so a machine without it
    // stops here and not at a puzzling list further down.
    QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);

    const CliResult result = runCli({ "--media", movie, "--list" });
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, "tcIn\tduration\ttcOut\tfps\tUserBits\tName\n" + clip + '\n');
    // The file's date is no news to someone listing clips.
    const QString modified = QFileInfo(movie).lastModified().toString("yyyy-MM-dd HH:mm:ss");
    QVERIFY2(!result.err.contains(modified), qPrintable(result.err));
    // Without a notice the word "fps" may not appear on standard error at all. With one, the path
    // and the notice must stand together, as in "media12.mov is 12 fps; its clip is made at 25".
    QVERIFY2(notice.isEmpty() ? !result.err.contains("fps") : result.err.contains(movie + " " + notice),
        qPrintable(result.err));
}

// Writes an ALE list of the rows given (Name, Start, End, or Start, End without names).
QString TestRenderCli::aleFile(const QString& name, const QString& titles, const QStringList& rows)
{
    const QString path = folder_.filePath(name);
    QFile file(path);
    const QByteArray text
        = ("Heading\nFIELD_DELIM\tTABS\nFPS\t25\n\nColumn\n" + titles + "\n\nData\n" + rows.join('\n') + "\n")
              .toUtf8();
    // A short write counts as a failure too. qFatal ends the test program, since a row built on a
    // half-written list would test something else. The file is closed when the function returns,
    // before a process can read it.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString TestRenderCli::textFile(const QString& name, const QString& text)
{
    const QString path = folder_.filePath(name);
    QFile file(path);
    // The length is compared in bytes after encoding, not in characters, because the two differ as
    // soon as the text leaves ASCII.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// "@OUT@" in the arguments is a folder of the row's own, which must not exist after a refusal.
void TestRenderCli::exitStatus_data()
{
    // The rows hold the program to three statuses: 0 for a run that did its work, with or without
    // notices, 1 when making the output failed, and 2 for a refusal before anything is written. A
    // message is a piece of standard error that must appear, and an empty one asks for nothing.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("made"); // the files in @OUT@ after a run that exits 0
    // Ten frames at 25 fps from 10:00:00:00, so the Out is 10:00:00:10. Without a name its sound
    // file is 25_10000000_10000010.wav, as several rows below expect.
    const QString clip = QStringLiteral("25,10000000,00000010");
    const QString out = QStringLiteral("@OUT@");
    const QStringList none;
    QTest::newRow("no arguments") << QStringList {} << 2 << "no clips" << none;
    QTest::newRow("no mode") << QStringList { "--clip", clip } << 2
                             << "--list, --out DIR or --all-in-one FILE" << none;
    QTest::newRow("two modes") << QStringList { "--clip", clip, "--list", "--out", out } << 2 << "only one"
                               << none;
    QTest::newRow("unknown argument")
        << QStringList { "--clip", clip, "--list", "--fast" } << 2 << "\"--fast\"" << none;
    QTest::newRow("a word that is no option")
        << QStringList { "--clip", clip, "list" } << 2 << "unknown argument \"list\"" << none;
    // This would be swallowed if Qt saw the arguments first; the program must report it like a
    // misspelt option.
    QTest::newRow("Qt's own option is none of ours")
        << QStringList { "--clip", clip, "--list", "-platform", "xcb" } << 2
        << "unknown argument \"-platform\"" << none;
    QTest::newRow("the same in a movie run")
        << QStringList { "--set", "VITCout=true", "--clip", clip, "-reverse", "--out", out } << 2
        << "unknown argument \"-reverse\"" << none;
    QTest::newRow("a switch given a value") << QStringList { "--clip", clip, "--list", "--quiet=yes" } << 2
                                            << "unknown argument \"--quiet=yes\"" << none;
    // Both switches are wrong in the same way, so the row fixes the order of reporting: the one
    // that comes first on the command line.
    QTest::newRow("the first switch given a value is told")
        << QStringList { "--clip", clip, "--list", "--skip-existing=1", "--quiet=1" } << 2
        << "unknown argument \"--skip-existing=1\"" << none;
    QTest::newRow("a separator") << QStringList { "--clip", clip, "--list", "--" } << 2
                                 << "unknown argument \"--\"" << none;
    QTest::newRow("an option without its value")
        << QStringList { "--clip", clip, "--out" } << 2 << "--out needs a value" << none;
    QTest::newRow("--set without its value")
        << QStringList { "--clip", clip, "--list", "--set" } << 2 << "--set needs a value" << none;
    QTest::newRow("--set without KEY=") << QStringList { "--set", "=true", "--clip", clip, "--list" } << 2
                                        << "--set takes KEY=VALUE, not \"=true\"" << none;
    // The clash of --list and --out comes before the stray word, and the message must be about the
    // clash.
    QTest::newRow("the first usage error is told")
        << QStringList { "--clip", clip, "--list", "--out", out, "stray" } << 2 << "only one" << none;
    QTest::newRow("unknown setting") << QStringList { "--set", "speed=2", "--clip", clip, "--list" } << 2
                                     << "unknown setting \"speed\"" << none;
    QTest::newRow("a switch given a word") << QStringList { "--set", "LTCout=yes", "--clip", clip, "--list" }
                                           << 2 << "LTCout takes true or false" << none;
    QTest::newRow("a level below -60")
        << QStringList { "--set", "volume=-75", "--clip", clip, "--list" } << 2 << "volume takes" << none;
    QTest::newRow("a level above 0 dB is refused, not turned round")
        << QStringList { "--set", "volume=5", "--clip", clip, "--out", out } << 2
        << "volume takes a whole number of dB from -60 to 0, not \"5\"" << none;
    QTest::newRow("an unknown codec")
        << QStringList { "--set", "codec=DNxHD", "--clip", clip, "--list" } << 2 << "codec takes" << none;
    QTest::newRow("a VITC cell not offered")
        << QStringList { "--set", "vitcCell=wide", "--clip", clip, "--list" } << 2
        << "vitcCell takes one of fit, broadcast, not \"wide\"" << none;
    QTest::newRow("a clip of too few parts")
        << QStringList { "--clip", "25,10000000", "--list" } << 2 << "RATE,IN,DURATION" << none;
    QTest::newRow("\"same\" is no clip rate")
        << QStringList { "--clip", "same,10000000,00000010", "--list" } << 2 << "none of" << none;
    QTest::newRow("user bits that are no hex digits")
        << QStringList { "--clip", clip + ",XYZ", "--out", out } << 2
        << "hexadecimal digits (0-9, A-F) for USERBITS, not \"XYZ\"" << none;
    QTest::newRow("user bits written as 0x1A")
        << QStringList { "--clip", clip + ",0x1A", "--out", out } << 2 << "not \"0x1A\"" << none;
    QTest::newRow("nine user-bit digits")
        << QStringList { "--clip", clip + ",123456789", "--out", out } << 2 << "not \"123456789\"" << none;
    QTest::newRow("all in one given a folder") << QStringList { "--clip", clip, "--all-in-one", out + "/" }
                                               << 2 << "--all-in-one takes a file name" << none;
    QTest::newRow("all in one given the root folder")
        << QStringList { "--clip", clip, "--all-in-one", "/" } << 2 << "not the folder \"/\"" << none;
    QTest::newRow("all in one given a folder's \"..\"")
        << QStringList { "--clip", clip, "--all-in-one", out + "/.." } << 2
        << "--all-in-one takes a file name" << none;
    // The first clip is good and could be rendered. It must not be: all sources are read before
    // the first file is written, so a bad second clip leaves the folder unmade.
    QTest::newRow("an incomplete duration, nothing rendered")
        << QStringList { "--clip", clip, "--clip", "25,10000000,100", "--out", out } << 2
        << "--clip 25,10000000,100: Incomplete In, Out or Duration TC" << none;
    QTest::newRow("zero duration") << QStringList { "--clip", "25,10000000,00000000", "--list" } << 2
                                   << "Zero duration!" << none;
    // Two seconds from 23:59:59:00 end at 00:00:01:00 of the next day. That is allowed and only
    // told, so the file is made.
    QTest::newRow("over midnight is a notice: rendered")
        << QStringList { "--clip", "25,23595900,00000200,,late", "--out", out } << 0
        << "You know this will run over midnight?" << QStringList { "late.wav" };
    QTest::newRow("a missing ALE file") << QStringList { "--ale", folder_.filePath("none.ale"), "--list" }
                                        << 2 << "Cannot read the ALE file" << none;
    QTest::newRow("an ALE without names is a notice: rendered") << QStringList {
        "--ale", aleFile("nonames.ale", "Start\tEnd", { "10:00:00:00\t10:00:00:10" }), "--out", out
    } << 0 << "the clips get their default names" << QStringList { "25_10000000_10000010.wav" };
    QTest::newRow("an ALE name cleaned is a notice: rendered") << QStringList {
        "--ale", aleFile("slash.ale", "Name\tStart\tEnd", { "a/b\t10:00:00:00\t10:00:00:10" }), "--out", out
    } << 0 << "the clip is named \"a_b\"" << QStringList { "a_b.wav" };
    // The second row ends where it starts. One refused row refuses the list, the good row
    // included.
    QTest::newRow("an ALE row refused, nothing rendered") << QStringList { "--ale",
        aleFile("refused.ale", "Name\tStart\tEnd",
            { "good\t10:00:00:00\t10:00:00:10", "bad\t10:00:00:00\t10:00:00:00" }),
        "--out", out } << 2 << "Zero duration!" << none;
    // "later" cannot be read as a timecode. Besides the row's own fault the user must be told that
    // the list was refused and which option renders the rest.
    QTest::newRow("an ALE row refused: the refusal of the list is told") << QStringList { "--ale",
        aleFile("refused2.ale", "Name\tStart\tEnd",
            { "good\t10:00:00:00\t10:00:00:10", "bad\t10:00:00:00\tlater" }),
        "--out", out } << 2 << "the list was refused; --skip-bad-rows renders the rows that were read"
                                                                         << none;
    QTest::newRow("--skip-bad-rows renders the rows that were read")
        << QStringList { "--skip-bad-rows", "--ale",
               aleFile("skipped.ale", "Name\tStart\tEnd",
                   { "good\t10:00:00:00\t10:00:00:10", "bad\t10:00:00:00\tlater",
                       "zero\t10:00:00:00\t10:00:00:00" }),
               "--out", out }
        << 0 << "line 10: the End \"later\" is not a timecode" << QStringList { "good.wav" };
    QTest::newRow("a file of text is not an ALE file")
        << QStringList { "--ale", textFile("n.ale", "x\n"), "--list" } << 2
        << "is not an ALE file: it has no Column line." << none;
    QTest::newRow("a file of text is not an EDL")
        << QStringList { "--edl", textFile("n.edl", "x\n"), "--list" } << 2
        << "is not an EDL: it has no event line." << none;
    // The extension in the Name is taken off before the program adds its own, so the result is not
    // "A020C003_150905_E2XZ.mov.wav".
    QTest::newRow("an ALE Name with its movie's extension") << QStringList { "--ale",
        aleFile("ext.ale", "Name\tStart\tEnd", { "A020C003_150905_E2XZ.mov\t10:00:00:00\t10:00:00:10" }),
        "--out", out } << 0 << QString() << QStringList { "A020C003_150905_E2XZ.wav" };
    // Picture and sound of event 001 use different ranges of reel A001, 00 to 05 and 02 to 07, so
    // they are two clips. Both would be called 001_A001, and the second gets "_2" where two --clip
    // arguments of one name would be refused. Event 002 takes its name from the clip name line,
    // without ".wav".
    QTest::newRow("an EDL split edit: two ranges of one reel, two names") << QStringList { "--edl",
        textFile("split.edl",
            "001  A001 V  C 01:00:00:00 01:00:00:05 00:00:00:00 00:00:00:05\n"
            "001  A001 A  C 01:00:00:02 01:00:00:07 00:00:00:00 00:00:00:05\n"
            "* FROM CLIP NAME: music.wav\n"
            "002  AX   A  C 00:00:00:00 00:00:00:05 00:00:00:05 00:00:00:10\n"
            "* FROM CLIP NAME: music.wav\n"),
        "--out", out } << 0 << QString() << QStringList { "001_A001.wav", "001_A001_2.wav", "002_music.wav" };
    // Common Linux file systems take at most 255 bytes in a file name. The length is checked
    // beforehand, so the run does not fail halfway with files already made.
    QTest::newRow("a --clip NAME too long for a file name, before any file")
        << QStringList { "--clip", clip + ",," + QString(260, 'n'), "--out", out } << 2
        << "The name of clip 1 is 260 bytes long" << none;
    QTest::newRow("a name too long after a good clip, before any file")
        << QStringList { "--clip", clip + ",,first", "--clip", clip + ",," + QString(260, 'n'), "--out", out }
        << 2 << "The name of clip 2 is 260 bytes long" << none;
    QTest::newRow("an ALE Name too long for a file name") << QStringList { "--ale",
        aleFile("long.ale", "Name\tStart\tEnd", { QString(300, 'L') + "\t10:00:00:00\t10:00:00:10" }),
        "--out", out } << 2 << "The name of clip 1 is 300 bytes long"
                                                          << none;
    // The name is made of the event number, an underscore and the reel: 4 + 300 = 304 bytes. The
    // length checked is that of the finished name, not of the reel.
    QTest::newRow("a 300-character EDL reel") << QStringList { "--edl",
        textFile("longreel.edl",
            "001  " + QString(300, 'R')
                + " V C 01:00:00:00 01:00:00:05 "
                  "00:00:00:00 00:00:00:05\n"),
        "--out", out } << 2 << "The name of clip 1 is 304 bytes long"
                                              << none;
    // The first name holds one character for the accented letter, the second an "e" followed by a
    // combining accent. They differ as strings but look alike, and some file systems treat them as
    // one name, so they count as a clash.
    QTest::newRow("names that differ in how their accents are composed") << QStringList { "--clip",
        clip + QStringLiteral(",,Caf\u00e9"), "--clip", QStringLiteral("25,11000000,00000010,,Cafe\u0301"),
        "--out", out } << 2 << "clips 1 and 2" << none;
    // Clip 1 ends at 10:00:00:10 and clip 2 starts nearly an hour later. The gap is told, but the
    // file is made.
    QTest::newRow("all in one with a gap: a notice, rendered")
        << QStringList { "--clip", clip, "--clip", "25,11000000,00000010", "--all-in-one", out + "/gap.wav" }
        << 0 << "not back to back: clip 2 starts at 11:00:00:00, where clip 1 ends at 10:00:00:10."
        << QStringList { "gap.wav" };
    QTest::newRow("all in one given an existing folder without a slash")
        << QStringList { "--clip", clip, "--all-in-one", folder_.path() } << 2
        << "--all-in-one takes a file name, such as day.wav, not the folder" << none;
    // The slash becomes an underscore, so the name can no longer lead out of the folder. The
    // result begins with a dot, which is why exitStatus lists hidden files too.
    QTest::newRow("a --clip NAME out of the folder is cleaned: a notice")
        << QStringList { "--clip", clip + ",,../escaped", "--out", out } << 0
        << "the NAME \"../escaped\" cannot name a file in the output folder; the clip is named "
           "\".._escaped\"."
        << QStringList { ".._escaped.wav" };
    // ".." holds no slash to replace and still cannot name a file, so the clip falls back to its
    // default name.
    QTest::newRow("a --clip NAME of dots takes the default name")
        << QStringList { "--clip", clip + ",,..", "--out", out } << 0 << "the clip is named by its timecode"
        << QStringList { "25_10000000_10000010.wav" };
    QTest::newRow("a missing EDL file") << QStringList { "--edl", folder_.filePath("none.edl"), "--list" }
                                        << 2 << "Cannot read the EDL file" << none;
    QTest::newRow("an EDL with broken lines, nothing rendered")
        << QStringList { "--edl", QStringLiteral(PW_CLIP_FILES_DIR "/edl/broken.edl"), "--out", out } << 2
        << "line 4: the event line has 7 field(s)" << none;
    QTest::newRow("an EDL range over midnight is only a warning")
        << QStringList { "--edl", QStringLiteral(PW_CLIP_FILES_DIR "/edl/cuts.edl"), "--list" } << 0
        << "You know this will run over midnight?" << none;
    QTest::newRow("a media file without timecode")
        << QStringList { "--media", QStringLiteral(PW_TEST_DATA_DIR "/CMakeLists.txt"), "--list" } << 2
        << "Skipped " PW_TEST_DATA_DIR "/CMakeLists.txt: not a media file" << none;
    // Movies are off unless asked for, so switching the sound off as well leaves nothing to do.
    QTest::newRow("both outputs off") << QStringList { "--set", "LTCout=false", "--clip", clip, "--out", out }
                                      << 2 << "--set LTCout=false and VITCout=false: nothing to make" << none;
    QTest::newRow("a \";\" at 50 is refused, naming the rate")
        << QStringList { "--clip", "50,10:00:00;00,00000010", "--list" } << 2
        << "a \";\" marks drop-frame timecode, which 50 fps does not count" << none;
    // One rate is exactly twice the other and they are still refused: a movie has a single frame
    // rate for its whole length.
    QTest::newRow("mixed pair rates in one movie")
        << QStringList { "--set", "VITCout=true", "--clip", "50,10000000,00000010", "--clip",
               "25,10000000,00000010", "--all-in-one", out + "/day.mov" }
        << 2 << "--all-in-one with --set VITCout=true: one movie cannot change its frame rate" << none;
    QTest::newRow("mixed rates in one movie")
        << QStringList { "--set", "VITCout=true", "--clip", clip, "--clip", "30,10000000,00000010",
               "--all-in-one", out + "/day.mov" }
        << 2 << "--all-in-one with --set VITCout=true: one movie cannot change its frame rate" << none;
    // Without a NAME both clips take the same default name, and the second file would replace the
    // first.
    QTest::newRow("the same clip twice writes one file: refused")
        << QStringList { "--clip", clip, "--clip", clip, "--out", out } << 2
        << "clips 1 and 2: \"25_10000000_10000010\"" << none;
    // The two names are one file on a file system that ignores case, so they are refused
    // everywhere and not only there.
    QTest::newRow("names that differ only in case: refused")
        << QStringList { "--clip", clip + ",,Take", "--clip", "25,11000000,00000010,,take", "--out", out }
        << 2 << "clips 1 and 2: \"Take\", \"take\"" << none;
    // The pair refused above is accepted here, because joined clips share one file and their own
    // names are not used for files.
    QTest::newRow("the same clip twice, all in one: one file")
        << QStringList { "--clip", clip, "--clip", clip, "--all-in-one", out + "/both.wav" } << 0 << QString()
        << QStringList { "both.wav" };
    QTest::newRow("a movie size too small, before any file")
        << QStringList { "--set", "VITCout=true", "--set", "Hsize=1", "--clip", clip, "--out", out } << 2
        << "H size must be a whole number of at least 90 pixels, not \"1\"." << none;
    QTest::newRow("a movie narrower than the VITC line's 90 blocks, before any file")
        << QStringList { "--set", "VITCout=true", "--set", "Hsize=88", "--clip", clip, "--out", out } << 2
        << "H size must be a whole number of at least 90 pixels, not \"88\"." << none;
    QTest::newRow("FFmpeg missing, before any file")
        << QStringList { "--set", "VITCout=true", "--set", "FFmpeg=/nonexistent/ffmpeg", "--clip", clip,
               "--out", out }
        << 2 << "FFmpeg was not found at \"/nonexistent/ffmpeg\"" << none;
    // The path leads through a regular file, so no folder can be made there. The arguments are in
    // order and the fault shows up only when writing starts, hence status 1 and not 2.
    QTest::newRow("an output folder that cannot be made")
        << QStringList { "--clip", clip, "--out", QStringLiteral(PW_TEST_DATA_DIR "/CMakeLists.txt/out") }
        << 1 << "cannot create the folder" << none;
    // /bin/false exists and can be run, so it gets past the check that refuses a missing FFmpeg.
    // It then fails at its work, which is a failure of the run: status 1.
    QTest::newRow("FFmpeg failing: the movie is not made")
        << QStringList { "--set", "VITCout=true", "--set", "FFmpeg=/bin/false", "--clip", clip, "--out", out }
        << 1 << "These movies were not made" << none;
}

void TestRenderCli::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QStringList, made);
    // The row's own name makes its output folder, so no row sees the files of another. A slash in
    // a name would mean a nested folder and is replaced.
    const QString out = folder_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace('/', '_'));
    arguments.replaceInStrings(QStringLiteral("@OUT@"), out);
    const CliResult result = runCli(arguments);
    // Checked before the status, so that a failing row prints what the program said and not just
    // two numbers.
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QCOMPARE(result.exitCode, exitCode);
    // Status 2 promises that nothing was touched, so not even the empty folder may be there. After
    // status 1 the folder is left unchecked, as some output may have been made before the failure.
    if (exitCode == 2)
        QVERIFY(!QFileInfo::exists(out));
    // Hidden is needed for ".._escaped.wav". The list comes sorted by name, so `made` has to be
    // written in that order. Rows that only print a list give no files and are passed over.
    if (exitCode == 0 && !made.isEmpty())
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), made);
}

// The window shares the render command: a setting the movies cannot use, or two clips of one
// file name, are told before the folder chooser, and nothing is written.
void TestRenderCli::windowRefusesBeforeWriting_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<QString>("message");
    QTest::newRow("H size 1") << "Hsize"
                              << "1"
                              << "b"
                              << "H size must be a whole number of at least 90 pixels";
    QTest::newRow("H size 88") << "Hsize"
                               << "88"
                               << "b"
                               << "H size must be a whole number of at least 90 pixels";
    // A settings file can hold text that the command line would turn away, so the value is checked
    // again when the window renders. Here it is a fraction where whole numbers of dB are asked
    // for.
    QTest::newRow("a level from a settings file edited by hand")
        << "volume"
        << "-5.5"
        << "b"
        << "Output Volume must be a whole number of dB from -60 to 0, not \"-5.5\"";
    QTest::newRow("FFmpeg missing") << "FFmpeg"
                                    << "/nonexistent/ffmpeg"
                                    << "b"
                                    << "FFmpeg was not found";
    // The width of 480 is acceptable, so the refusal can come only from the names. The other rows
    // call their second clip "b" and leave the setting as the only fault.
    QTest::newRow("two clips named A and a") << "Hsize"
                                             << "480"
                                             << "A"
                                             << "clips 1 and 2: \"a\", \"A\"";
}

void TestRenderCli::windowRefusesBeforeWriting()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, secondName);
    QFETCH(QString, message);
    const QString out
        = folder_.filePath(QStringLiteral("window_") + QTest::currentDataTag()).replace(' ', '_');
    // The folder is made beforehand, as a folder picked in the chooser would be, and has to be
    // still empty at the end.
    QDir().mkpath(out);
    WindowFixture fixture;
    Mywindow& window = fixture.window();
    window.prefs().setFlag(SettingKey::VITCout, true);
    // The row gives the setting by its name in text, and the schema turns that into the key. A
    // name the schema does not hold must not be used in a row.
    window.prefs().setText(settings_schema::find(key)->key, value);
    ClipEntry& entry = window.entry();
    entry.selectRate(QStringLiteral("25"));
    tellEntry(entryMessages(entry.set_tc_in(QStringLiteral("10000000"))), window);
    tellEntry(entryMessages(entry.set_tc_duration(QStringLiteral("00000010"))), window);
    tellEntry(entryMessages(entry.add_clip(QStringLiteral("a"))), window);
    // This adds the same timecode a second time, so the two clips differ in nothing but their
    // names.
    tellEntry(entryMessages(entry.add_clip(secondName)), window);
    // An answer lies ready for the folder chooser although it must never be asked. If the check
    // came too late, the render would go on into this folder and be caught by the checks below.
    fixture.dialogs.paths << out;
    window.render_clips();
    QCOMPARE(fixture.dialogs.callsOf(QStringLiteral("existingDirectory")).size(), 0);
    // One message and no more: the fault is told once, not once for each clip.
    QCOMPARE(fixture.dialogs.texts(QStringLiteral("about")).size(), 1);
    QVERIFY2(fixture.dialogs.texts(QStringLiteral("about")).first().contains(message),
        qPrintable(fixture.dialogs.texts(QStringLiteral("about")).first()));
    QVERIFY(QDir(out).isEmpty());
    QVERIFY(!VitcRenderer::busy());
}

void TestRenderCli::rendersIntoFolder()
{
    // Neither "new" nor "folder" exists yet, so the run has to make both levels.
    const QString out = folder_.filePath(QStringLiteral("new/folder"));
    const CliResult result
        = runCli({ "--clip", "25,10000000,00000100,,a", "--clip", "30,10000000,00000100,,b", "--out", out });
    QCOMPARE(result.exitCode, 0);
    // On a pipe the window's status messages come one per line.
    QVERIFY2(
        result.err.contains(out + "/a.wav is done\n" + out + "/b.wav is done\n"), qPrintable(result.err));
    // Both clips last one second. 25 frames of 1920 samples and 30 frames of 1600 are 48000
    // samples either way, at two bytes each 96000, so with the 654 bytes that do not grow with the
    // length each file has 96654.
    QCOMPARE(QFileInfo(out + "/a.wav").size(), 654 + 25 * 1920 * 2);
    QCOMPARE(QFileInfo(out + "/b.wav").size(), 654 + 30 * 1600 * 2);
    // a.wav is there from the run above and is written again. With --quiet not even the "is done"
    // line may appear.
    QVERIFY(runCli({ "--clip", "25,10000000,00000100,,a", "--out", out, "--quiet" }).err.isEmpty());
}

void TestRenderCli::aLogGetsLinesWorthKeeping()
{
    // Standard error is a pipe here, as under a scheduler or `2> log`.
    const QString out = folder_.filePath(QStringLiteral("log"));
    // Three clips of two seconds and one of two minutes. The short ones are to give a single line
    // each, while the long one also shows its progress.
    QStringList arguments;
    for (const char* name : { "c1", "c2", "c3" })
        arguments << "--clip" << QStringLiteral("25,10000000,00000200,,") + name;
    arguments << "--clip"
              << "25,11000000,00020000,,long"
              << "--out" << out;
    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, 0);
    QStringList expected;
    for (const char* name : { "c1", "c2", "c3" })
        expected << out + "/" + QLatin1String(name) + ".wav is done";
    // Two minutes: a line per tenth, then the finished file.
    for (int percent = 10; percent <= 90; percent += 10)
        expected << QStringLiteral("%1/long.wav: %2%").arg(out).arg(percent);
    expected << out + "/long.wav is done";
    // Thirteen lines in all: three short clips, nine tenths from 10% to 90% and the last file. The
    // whole list is compared, so one status line too many fails. Empty parts are skipped because
    // the output ends with a line break.
    QCOMPARE(result.err.split('\n', Qt::SkipEmptyParts), expected);
}

void TestRenderCli::outsideTextCannotDriveTheTerminal()
{
    // A name that would retitle the terminal, ring it and clear the screen when quoted.
    const QString hostile = QStringLiteral("A\x1b]0;HACKED\x07\x1b[2JB");
    const CliResult result
        = runCli({ "--clip", "25,10000000,00000100,," + hostile, "--out", folder_.filePath("hostile") });
    // Neither the escape character nor the bell may reach standard error as a raw byte.
    QVERIFY2(!result.err.contains(QChar(0x1b)) && !result.err.contains(QChar(0x07)), qPrintable(result.err));
    // The name must still be readable: a control character is shown as a backslash, an "x" and two
    // hex digits, and the ordinary characters after it stay as they are.
    QVERIFY2(result.err.contains(QStringLiteral("A\\x1b]0;HACKED\\x07\\x1b[2JB")), qPrintable(result.err));

    // The same for a refusal, which quotes the argument itself and so takes another path to the
    // terminal than the name of a finished file.
    const CliResult refused = runCli({ "--clip", QStringLiteral("25,1000\x1b[2J0000,00000100"), "--list" });
    QVERIFY2(!refused.err.contains(QChar(0x1b)), qPrintable(refused.err));
}

void TestRenderCli::anEncoderThatStopsReadingIsReportedOnce()
{
    // An FFmpeg that closes its input after a few frames and fails a moment later.
    const QString encoder = folder_.filePath(QStringLiteral("early-quitting-ffmpeg"));
    QFile script(encoder);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Asked for its version, the script answers like a working FFmpeg, so the program accepts it.
    // Otherwise it reads 3,000,000 bytes, closes its input, and only a second later writes "gave
    // up" and exits with 1. During that second the program is writing to a process that is alive
    // but no longer reads.
    script.write("#!/bin/bash\n"
                 "case \"$*\" in *-version*) echo 'ffmpeg version 5.1'; exit 0;; esac\n"
                 "head -c 3000000 >/dev/null; exec 0<&-; sleep 1; echo 'gave up' >&2; exit 1\n");
    // The script must be closed before it is run: Linux refuses to execute a file that is still
    // open for writing.
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    const CliResult result = runCli({ "--set", "VITCout=true", "--set", "codec=PNG", "--set",
        "FFmpeg=" + encoder, "--clip", "25,10000000,00001000,,early", "--out", folder_.filePath("early") });
    QCOMPARE(result.exitCode, 1);
    // The reason given must be FFmpeg's own, its status and its last words, and not the broken
    // pipe that the program noticed first.
    QVERIFY2(result.err.contains(QStringLiteral("early.mov: FFmpeg ended with status 1: gave up")),
        qPrintable(result.err));
    // Qt names this class in warnings of its own when a watched descriptor has gone away. Such a
    // line would mean nothing to the user.
    QVERIFY2(!result.err.contains(QStringLiteral("QSocketNotifier")), qPrintable(result.err));
}

void TestRenderCli::resultsThatCannotBeWrittenFail_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("the list") << QStringList { "--clip", "25,10000000,00000100", "--list" } << 1;
    QTest::newRow("the usage text") << QStringList { "--help" } << 1;
    // 26 is not an offered rate. The refusal has nothing to put on standard output, so the full
    // device must not turn its 2 into a 1.
    QTest::newRow("a refusal keeps its status")
        << QStringList { "--clip", "26,10000000,00000100", "--list" } << 2;
}

void TestRenderCli::resultsThatCannotBeWrittenFail()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QProcess process;
    // Writes to /dev/full fail as on a full disk, which gives the message its "No space left on
    // device". runCli collects standard output through a pipe and cannot show this, so the process
    // is started here.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(PW_RENDER_CLI), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), exitCode);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    if (exitCode == 1)
        QVERIFY2(err.contains(QStringLiteral("cannot write the standard output: No space left on device")),
            qPrintable(err));
}

void TestRenderCli::allInOneTakesTheStem()
{
    const QString out = folder_.filePath(QStringLiteral("day"));
    // The second clip starts at 00:00:01:00, exactly where the first ends, so there is no gap to
    // report. The name asks for a .mov, but with movies off only the sound file comes out, under
    // the same stem.
    const CliResult result = runCli({ "--clip", "25,00000000,00000100", "--clip", "25,00000100,00000100",
        "--all-in-one", out + "/combined.mov", "--quiet" });
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList { "combined.wav" });
    // Two seconds of sound, 192000 bytes, and the 654 bytes counted once: 192654. Two finished
    // files put end to end would carry them twice.
    QCOMPARE(QFileInfo(out + "/combined.wav").size(), 654 + 2 * 25 * 1920 * 2);
}

// A dot in the name is no extension: only ".wav" and ".mov" are taken off.
void TestRenderCli::allInOneKeepsDotsInTheName()
{
    const QString out = folder_.filePath(QStringLiteral("aio"));
    // Cutting at the last dot would leave "23.wav". The name must come through whole, with ".wav"
    // added.
    const CliResult result
        = runCli({ "--clip", "23.976,00000000,00000010", "--all-in-one", out + "/23.976_day", "--quiet" });
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList { "23.976_day.wav" });
}

// A folder name that is not text in the system's encoding cannot go through unchanged: it is
// refused, never replaced by another name.
void TestRenderCli::pathNotInTheSystemEncoding()
{
    QProcess process;
    process.setWorkingDirectory(folder_.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // In UTF-8 the byte 0xE9 starts a longer sequence and cannot stand alone, so the name is
    // surely invalid there. LC_ALL overrides the other locale variables, whatever the machine has
    // set. In the command below, octal 351 is that byte, and the program's path arrives as $0, the
    // first word after the script.
    environment.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(environment);
    // The shell hands the byte 0xE9 on as it is; QProcess would encode the argument first.
    process.start("/bin/sh",
        { "-c", "exec \"$0\" --clip 25,10000000,00000010 --out \"$(printf 'caf\\351')\"",
            QStringLiteral(PW_RENDER_CLI) });
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 2);
    QVERIFY2(err.contains("is not text in the system's encoding"), qPrintable(err));
    // The message shows the odd byte as text, so the user can tell which argument is meant.
    QVERIFY2(err.contains("caf\\xe9"), qPrintable(err));
    // The search takes in whatever begins with "caf", so a folder made under a repaired or
    // shortened name would be found as well.
    QCOMPARE(QDir(folder_.path()).entryList({ "caf*" }, QDir::AllEntries), QStringList());
}

// Each skipped file once, with its reason; no file dates, no "skip" or "ERROR ON" lines.
void TestRenderCli::mediaSkipsAreOneLineEach()
{
    const QString text = textFile("notes.txt", "not a movie\n");
    const QString gone = folder_.filePath("gone.mov");
    // One file exists but holds no movie, the other does not exist. Both must be reported in a
    // single run, so the first fault may not end the reading of the sources.
    const CliResult result = runCli({ "--media", text, "--media", gone, "--list" });
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString()); // a source was refused: nothing is listed
    const QStringList lines = result.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.filter("Skipped").size(), 2);
    QVERIFY2(lines.filter(text + ": not a media file").size() == 1, qPrintable(result.err));
    QVERIFY2(lines.filter(gone + ": no such file").size() == 1, qPrintable(result.err));
    for (const QString& line : lines) {
        QVERIFY2(!line.startsWith("ERROR ON") && !line.startsWith("skip"), qPrintable(line));
        // "loaded" may appear only in the closing line that tells that no clip was; a line
        // claiming success would be wrong here.
        QVERIFY2(!line.contains("loaded") || line.startsWith("No clip"), qPrintable(line));
        QVERIFY2(!QRegularExpression("^\\d{4}-\\d\\d-\\d\\d ").match(line).hasMatch(), qPrintable(line));
    }
}

void TestRenderCli::sameFilesAsTheWindow_data()
{
    QTest::addColumn<bool>("allInOne");
    QTest::addColumn<bool>("vitc");
    QTest::newRow("one file per clip, LTC") << false << false;
    QTest::newRow("all in one, LTC") << true << false;
    QTest::newRow("one file per clip, LTC and movies") << false << true;
}

void TestRenderCli::sameFilesAsTheWindow()
{
    QFETCH(bool, allInOne);
    QFETCH(bool, vitc);
    // The row's name becomes a folder name: "all in one, LTC" turns into "all_in_one_LTC". The
    // window and the command line each get a folder of their own below it.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(',');
    const QString windowOut = folder_.filePath(tag + "/window");
    const QString cliOut = folder_.filePath(tag + "/cli");
    QDir().mkpath(windowOut);

    WindowFixture fixture;
    Dialogs::install(&fixture.dialogs);
    Mywindow& window = fixture.window();
    window.prefs().setFlag(SettingKey::allinone, allInOne);
    window.prefs().setFlag(SettingKey::VITCout, vitc);
    window.prefs().setText(SettingKey::codec, QStringLiteral("PNG"));
    window.prefs().setText(SettingKey::volume, QStringLiteral("-12"));
    ClipEntry& entry = window.entry();
    // The first clip crosses a minute in drop-frame: ten frames from 00:00:59;20 reach the end of
    // the minute, ;00 and ;01 are left out, and ten more bring the Out to 00:01:00;12. A
    // difference in counting between the two programs would show in the bytes.
    entry.selectRate(QStringLiteral("29.97d"));
    tellEntry(entryMessages(entry.set_tc_in(QStringLiteral("00005920"))), window);
    tellEntry(entryMessages(entry.set_tc_duration(QStringLiteral("00000020"))), window);
    entry.set_ub(QStringLiteral("C0FFEE"));
    tellEntry(entryMessages(entry.add_clip()), window);
    entry.selectRate(vitc && allInOne ? QStringLiteral("29.97d") : QStringLiteral("25"));
    // The second clip crosses midnight: 35 frames from 23:59:59:00 end at 00:00:00:10. Both
    // programs must carry on with the same labels.
    tellEntry(entryMessages(entry.set_tc_in(QStringLiteral("23595900"))), window);
    tellEntry(entryMessages(entry.set_tc_duration(QStringLiteral("00000110"))), window);
    // The command line below leaves the USERBITS of this clip empty, which means zeros. The window
    // is set to the same, so the user bits of the first clip cannot slip into the second.
    entry.set_ub(QStringLiteral("00000000"));
    tellEntry(entryMessages(entry.add_clip(QStringLiteral("late"))), window);
    // All in one asks for a file and otherwise for a folder, so the waiting answer has to fit the
    // question.
    fixture.dialogs.paths << (allInOne ? windowOut + "/both.mov" : windowOut);
    window.render_clips();
    // Movies may still be rendering when render_clips returns. The macro keeps the event loop
    // running while it waits, up to a minute, and comparing earlier would read unfinished files.
    QTRY_VERIFY_WITH_TIMEOUT(!VitcRenderer::busy(), 60000);
    Dialogs::install(nullptr);

    // These repeat the window's settings and both clips one by one. A change to either side has to
    // be made on the other, or the files differ for no fault of the programs.
    QStringList arguments { "--set", "volume=-12", "--set", "codec=PNG", "--set",
        vitc ? "VITCout=true" : "VITCout=false", "--clip", "29.97d,00005920,00000020,C0FFEE", "--clip",
        "25,23595900,00000110,,late", "--quiet" };
    arguments << (allInOne ? QStringList { "--all-in-one", cliOut + "/both.mov" }
                           : QStringList { "--out", cliOut });
    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, 0);

    const QStringList made = QDir(windowOut).entryList(QDir::Files);
    QCOMPARE(QDir(cliOut).entryList(QDir::Files), made);
    // One or two names, times one or two kinds of file: the rows expect 2, 1 and 4. Without this
    // count two empty folders would pass as equal.
    QCOMPARE(made.size(), (allInOne ? 1 : 2) * (vitc ? 2 : 1));
    for (const QString& name : made)
        QVERIFY2(readFile(windowOut + "/" + name) == readFile(cliOut + "/" + name), qPrintable(name));
}

// --help answers alone, before anything is checked, unless a usage error comes before it.
void TestRenderCli::helpWherever_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("alone") << QStringList { "--help" } << 0;
    QTest::newRow("short") << QStringList { "-h" } << 0;
    // The run before --help is complete and valid, yet the list is not printed: the output has to
    // begin with the usage text.
    QTest::newRow("after a full run")
        << QStringList { "--clip", "25,10000000,00000010", "--list", "--help" } << 0;
    // Reading stops at --help, so the second --list is never reached. The row with the same words
    // in the other order exits with 2.
    QTest::newRow("before a usage error") << QStringList { "--help", "--list", "--list" } << 0;
    QTest::newRow("before a word that is no option") << QStringList { "--help", "stray" } << 0;
    // Without --help this setting is refused with status 2, as exitStatus_data shows. Settings are
    // checked only after the arguments have been read, and --help answers before that.
    QTest::newRow("with a setting no run would take") << QStringList { "--set", "speed=2", "--help" } << 0;
    QTest::newRow("with movies asked for") << QStringList { "--set", "VITCout=true", "--help" } << 0;
    QTest::newRow("after a usage error") << QStringList { "--list", "--list", "--help" } << 2;
    QTest::newRow("after a word that is no option") << QStringList { "stray", "--help" } << 2;
}

void TestRenderCli::helpWherever()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // Works both ways: the usage text is on standard output when the status is 0, and must not be
    // there after a usage error.
    QCOMPARE(result.out.startsWith("Usage: pulsewright-render"), exitCode == 0);
    if (exitCode == 0) {
        // Every key --set takes, with its values, from the settings table.
        const QString usage = result.out.simplified();
        // The usage text was simplified to single spaces above, so a list that is wrapped over
        // several lines in the output is found as one string. A new key, codec or rate in the
        // tables has to be added here too.
        for (const QString listed :
            { "lowpass, sourcesub, allinone, addLTCtoVITC, LTCout, alpha, VITCout, BITC, UB (true or false)",
                "colorsystem (23.976, 24, 25, 29.97d, 29.97, 30, 47.952, 48, 50, 59.94d, 59.94, 60, same)",
                "volume (-60 to 0 dB)", "Hsize, Vsize, vitcHeight (pixels)", "vitcCell (fit, broadcast)",
                "codec (PNG, RLE, ProRes LT, H264)", "FFmpeg, FFprobe (program paths)",
                "RATE is 23.976, 24, 25, 29.97d, 29.97, 30, 47.952, 48, 50, 59.94d, 59.94 or 60;",
                "above 30 fps the labels count every frame and LTC and VITC carry frame pairs" })
            QVERIFY2(usage.contains(listed), qPrintable(listed));
        QVERIFY(result.err.isEmpty());
    } else {
        QVERIFY(result.err.contains("Try pulsewright-render --help."));
    }
}

// --version answers as --help does: alone or with a render, but not after a usage error.
void TestRenderCli::versionWherever_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("alone") << QStringList { "--version" } << 0;
    // "never" is a relative path, so a run that did render would make it in the working folder,
    // which the test checks.
    QTest::newRow("after a render that is not made")
        << QStringList { "--clip", "25,10000000,00000010", "--out", "never", "--version" } << 0;
    QTest::newRow("with movies asked for") << QStringList { "--set", "VITCout=true", "--version" } << 0;
    QTest::newRow("before a usage error") << QStringList { "--version", "--list", "--list" } << 0;
    QTest::newRow("after a usage error") << QStringList { "--list", "--list", "--version" } << 2;
    QTest::newRow("after a word that is no option") << QStringList { "stray", "--version" } << 2;
}

void TestRenderCli::versionWherever()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    // A fresh working folder for each row, so that a single entry left in it can only come from
    // this run.
    QTemporaryDir work;
    const CliResult result = runCli(arguments, work.path());
    QCOMPARE(result.exitCode, exitCode);
    if (exitCode == 0) {
        QCOMPARE(result.out, QStringLiteral("pulsewright-render %1\n").arg(pulsewright::version));
        QVERIFY(result.err.isEmpty());
        QVERIFY(QDir(work.path()).isEmpty());
    } else {
        QVERIFY(result.out.isEmpty());
        QVERIFY(result.err.contains("Try pulsewright-render --help."));
    }
}

// Qt takes options of its own (-platform, -reverse, -style, ...) out of the arguments it is
// given. A run that paints movies makes a GUI application, one that does not a core one:
// in both, every argument is ours, here the folder of --out.
void TestRenderCli::argumentsMeanTheSameInEveryRun_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("movies");
    // Each name looks like an option, four of Qt's and one of our own, but stands after --out and
    // is therefore its value. Two rows for each name make ten.
    for (const QString folder : { "-platform", "-reverse", "-style", "-qwindowgeometry", "--quiet" }) {
        QTest::newRow(qPrintable("LTC into " + folder)) << folder << false;
        QTest::newRow(qPrintable("movies into " + folder)) << folder << true;
    }
}

void TestRenderCli::argumentsMeanTheSameInEveryRun()
{
    QFETCH(QString, folder);
    QFETCH(bool, movies);
    const QString work = folder_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    QDir().mkpath(work);
    // The folder is given as it is, without a path, so that it still looks like an option when the
    // program reads it. The width of 96 stays above the least width of 90, and five frames keep
    // the movies short.
    QStringList arguments { "--set", "codec=PNG", "--set", "Hsize=96", "--set", "Vsize=54", "--clip",
        "25,10000000,00000005,,take", "--out", folder, "--quiet" };
    // This setting alone makes the difference between the two kinds of run; the arguments after it
    // are the same.
    if (movies)
        arguments = QStringList { "--set", "VITCout=true" } + arguments;
    const CliResult result = runCli(arguments, work);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // --quiet was read as ours: nothing on standard error.
    QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    const QStringList made = movies ? QStringList { "take.mov", "take.wav" } : QStringList { "take.wav" };
    QCOMPARE(QDir(work + "/" + folder).entryList(QDir::Files), made);
    // The working folder holds the one folder with the odd name and nothing else, so no output
    // went astray under another name.
    QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { folder });
}

void TestRenderCli::verifyReadsBackWhatWasMade_data()
{
    // WAV and TEXT stand for paths that do not exist yet, since the folder is made anew for each
    // row. An empty text in the last two columns is contained in any output and so checks nothing.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outContains");
    QTest::addColumn<QString>("errContains");
    QTest::newRow("our own file passes") << QStringList { "--verify", "WAV" } << 0 << "result: pass"
                                         << "";
    QTest::newRow("as JSON") << QStringList { "--verify", "WAV", "--json" } << 0 << "\"result\": \"pass\""
                             << "";
    QTest::newRow("options before the files")
        << QStringList { "--json", "--allow-jumps", "--verify", "WAV" } << 0 << "\"result\": \"pass\""
        << "";
    // One good file does not make up for the other: the status is 2, and the message has to name
    // the file that could not be read.
    QTest::newRow("a file that is no WAV and no movie")
        << QStringList { "--verify", "WAV", "TEXT" } << 2 << ""
        << "list.txt";
    QTest::newRow("no file") << QStringList { "--verify" } << 2 << ""
                             << "--verify needs at least one file";
    // --clip belongs to rendering. With --verify it is as unknown as a misspelt option, and is not
    // silently passed over.
    QTest::newRow("a source beside it")
        << QStringList { "--verify", "WAV", "--clip", "25,10000000,00000100" } << 2 << ""
        << "unknown argument \"--clip\"";
}

void TestRenderCli::verifyReadsBackWhatWasMade()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, outContains);
    QFETCH(QString, errContains);
    QTemporaryDir folder;
    // The file to be verified comes from the program itself, one second with a name and user bits.
    // The status is checked here, so a failed render is not taken for a failed verification.
    QCOMPARE(runCli({ "--clip", "25,10000000,00000100,1A2B3C4D,take1", "--out", folder.path(), "--quiet" })
                 .exitCode,
        0);
    QFile text(folder.filePath("list.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a WAV file\n");
    text.close();
    // The anchors let only a whole argument match. Without them the second replacement could hit
    // letters inside the path that the first has just put in.
    arguments.replaceInStrings(QRegularExpression("^WAV$"), folder.filePath("take1.wav"));
    arguments.replaceInStrings(QRegularExpression("^TEXT$"), text.fileName());

    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.out.contains(outContains), qPrintable(result.out));
    QVERIFY2(result.err.contains(errContains), qPrintable(result.err));
}

// The window tests build a real window in this process, so the main made here has to bring a GUI
// application; the guiless one would give them no more than a core application.
QTEST_MAIN(TestRenderCli)

#include "tst_render_cli.moc"
