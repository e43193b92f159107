/*
 * Checks the import of media files at three depths. Hand-made track lists test which track
 * supplies each value, small movies made with ffmpeg test what the analysis reads from real files,
 * and whole imports test the clips, the rate, the status lines and the messages. The movies are
 * made once, before the first test, and the later tests only read them, so ffmpeg has to be
 * installed. Standard output is redirected around the import calls, to keep it out of the test log
 * or to check that it stays empty.
 */
#include "clips/media_import.h"
#include "import_setup.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <langinfo.h>
#include <unistd.h>

// Lets QVector<MediaTrack> serve as the type of a test data column. It has to stand before the
// first addColumn() that uses it.
Q_DECLARE_METATYPE(MediaTrack)

namespace {

// Everything written to file descriptor 1 between construction and text().
class StdoutCapture {
public:
    StdoutCapture()
    {
        // Text still in the buffer belongs to the time before the capture; unflushed, it would end
        // up in the file.
        std::fflush(stdout);
        // The file has no descriptor to hand to dup2() until it is open.
        if (!file_.open())
            qFatal("no temporary file for standard output");
        // The copy keeps the real output reachable while descriptor 1 points to the file.
        // Redirecting the descriptor rather than a C++ stream also catches what C libraries and
        // child processes print.
        saved_ = dup(1);
        dup2(file_.handle(), 1);
    }
    // Puts the output back even if lines() was never called. The file is a member and is destroyed
    // after this, so descriptor 1 no longer points to it by then.
    ~StdoutCapture() { restore(); }

    // Ends the capture; what is printed afterwards goes to the real output again. Empty lines are
    // dropped, so an empty list can still mean that bare line breaks were printed.
    QStringList lines()
    {
        restore();
        // The duplicated descriptor shares its position with the file, which therefore stands
        // behind the last byte written.
        file_.seek(0);
        return QString::fromLocal8Bit(file_.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    // May run twice, from lines() and again from the destructor; saved_ is -1 after the first run
    // and turns the second into nothing.
    void restore()
    {
        if (saved_ < 0)
            return;
        // Flushed while descriptor 1 still points to the file, otherwise the last buffered lines
        // would appear in the test log and be missing here.
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    // -1 means there is nothing to put back.
    int saved_ = -1;
};

// Runs work with its diagnostic lines kept off the test log.
template <typename Work> auto quietly(Work work)
{
    // Lives until the result of work() has been made, so everything printed during the call goes
    // to the file and is thrown away with it.
    StdoutCapture capture;
    return work();
}

// MediaInfo hands file names to the C library in its locale's character set.
bool namesBeyondAsciiReadable()
{
    return QByteArray(nl_langinfo(CODESET)) == "UTF-8";
}

// The values are placed by position, so the parameters must follow the order of the members of
// MediaTrack.
MediaTrack track(const QString& kind, const QString& timecode, const QString& duration, const QString& rate,
    const QString& dropFrame)
{
    return { kind, timecode, duration, rate, dropFrame };
}

// One text for each set of values gives short rows and readable failures. A missing value leaves
// its place empty: "|00:00:02:00|25.000|" has neither a start nor a drop-frame flag.
QString valuesText(const MediaValues& values)
{
    return QStringList { values.start, values.duration, values.frameRate, values.dropFrame }.join('|');
}

} // namespace

// The movies in folder_ are shared by all the tests. A new row needs its file made in
// initTestCase(), unless the file is meant to be missing.
class TestMediaImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void gathers_data();
    void gathers();
    void normalisesRate_data();
    void normalisesRate();
    void analysesRealFiles_data();
    void analysesRealFiles();
    void imports_data();
    void imports();
    void printsNothing();
    void storesFirstFolderAsLastloc();
    void emptyChoiceChangesNothing();
    void rebuildsDisplayOnce();

private:
    QString path(const QString& name) const { return folder_.filePath(name); }
    // "@" in an expected text stands for the fixture folder.
    QStringList placed(QStringList texts) const { return texts.replaceInStrings("@", folder_.path() + '/'); }
    void makeMovie(const QString& name, const QString& rate, const QString& timecode);
    void ffmpeg(const QStringList& arguments);

    QTemporaryDir folder_;
};

// A failed check leaves only this helper, but it marks initTestCase() as failed, and Qt Test then
// runs none of the tests that depend on the movies.
void TestMediaImport::ffmpeg(const QStringList& arguments)
{
    QProcess process;
    process.start("ffmpeg", QStringList { "-v", "error", "-y" } + arguments);
    // Also false when ffmpeg cannot be started at all, for example because it is not installed.
    QVERIFY2(process.waitForFinished(60000), "ffmpeg did not finish");
    // Both are checked because the exit code means nothing after a crash.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
        process.readAllStandardError().constData());
}

// Two seconds of test picture at the rate, with a timecode track unless timecode is empty.
void TestMediaImport::makeMovie(const QString& name, const QString& rate, const QString& timecode)
{
    // Two seconds at any of the rates give a duration of 00:00:02:00. At 30000/1001 that holds
    // because frame 59 starts at 1.97 s and frame 60 would start after 2 s, so 60 frames are
    // written.
    QStringList arguments { "-f", "lavfi", "-i", "testsrc=size=64x48:rate=" + rate, "-t", "2" };
    if (!timecode.isEmpty())
        arguments << "-timecode" << timecode;
    ffmpeg(arguments << path(name));
}

// Makes every file that the tests name, apart from those that are meant to be missing.
void TestMediaImport::initTestCase()
{
    QVERIFY(folder_.isValid());
    // Three files of one rate with different starts: a start or an end carried over from the file
    // before would show in the clips.
    makeMovie("a25.mov", "25", "10:00:00:00");
    makeMovie("b25.mov", "25", "11:00:00:00");
    makeMovie("c25.mov", "25", "12:00:00:00");
    // The semicolon before the frames asks ffmpeg for a drop-frame timecode track. The next file
    // has the same rate with a colon, so only the flag tells the two apart.
    makeMovie("df2997.mov", "30000/1001", "10:00:00;00");
    makeMovie("ndf2997.mov", "30000/1001", "10:00:00:00");
    makeMovie("f23976.mov", "24000/1001", "01:00:00:00");
    makeMovie("f24.mov", "24", "01:00:00:00");
    makeMovie("f30.mov", "30", "01:00:00:00");
    makeMovie("f50.mov", "50", "01:00:00:00");
    // No rate of the program matches 12 fps, while f120.mov further down is faster than the
    // highest one. The two are treated differently: the first is imported at the selected rate,
    // the second is refused.
    makeMovie("f12.mov", "12", "01:00:00:00");
    makeMovie("f48.mov", "48", "01:00:00:00");
    makeMovie("f60.mov", "60", "01:00:00:00");
    makeMovie("df5994.mov", "60000/1001", "10:00:00;00");
    makeMovie("ndf5994.mov", "60000/1001", "10:00:00:00");
    makeMovie("f120.mov", "120", "01:00:00:00");
    makeMovie("notc.mov", "25", "");
    // MPEG-2 program and transport streams: the start timecode is in the video track only.
    for (const QString name : { "ps25.mpg", "ts25.ts" })
        ffmpeg({ "-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-t", "2", "-timecode", "01:00:00:00",
            "-c:v", "mpeg2video", path(name) });
    makeMovie("prise é 1.mov", "25", "09:00:00:00");
    ffmpeg({ "-f", "lavfi", "-i", "testsrc=size=64x48", "-frames:v", "1", path("still.png") });
    QFile notes(path("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("shot list\n") > 0);
    // A folder with a movie's extension, to show that the name alone does not make a file
    // readable.
    QVERIFY(QDir(folder_.path()).mkdir("folder.mov"));
}

void TestMediaImport::gathers_data()
{
    QTest::addColumn<QVector<MediaTrack>>("tracks");
    QTest::addColumn<bool>("sameRate");
    QTest::addColumn<QString>("values");

    // Supplies the duration and the rate for the rows below but no start, so the start has to come
    // from another track.
    const MediaTrack general = track("General", "", "00:00:02:00", "25.000", "");
    QTest::newRow("no timecode track: the first video track's start") << QVector<MediaTrack> {
        general, track("Video", "03:00:00:00", "", "", "No"), track("Video", "04:00:00:00", "", "", "")
    } << false << "03:00:00:00|00:00:02:00|25.000|No";
    QTest::newRow("a timecode track wins over the video track") << QVector<MediaTrack> {
        general, track("Video", "03:00:00:00", "", "", "No"), track("Other", "05:00:00:00", "", "", "")
    } << false << "05:00:00:00|00:00:02:00|25.000|No";
    // The second video track has a start, but it is not asked: the result stays empty, and such a
    // file would count as one without timecode.
    QTest::newRow("only the first video track gives a start") << QVector<MediaTrack> { general,
        track("Video", "", "", "", "No"), track("Video", "04:00:00:00", "", "", "") }
                                                              << false << "|00:00:02:00|25.000|No";
    // Unlike the video tracks, tracks of kind "Other" are searched until one has a start. The
    // video track's rate of 50.000 must not replace the 25.000 of the General track.
    QTest::newRow("start from the first timecode track that has one") << QVector<MediaTrack> { general,
        track("Video", "", "00:00:02:00", "50.000", "No"), track("Other", "", "", "", ""),
        track("Other", "01:00:00:00", "", "", ""),
        track("Other", "02:00:00:00", "", "", "") } << false << "01:00:00:00|00:00:02:00|25.000|No";
    // The empty flag of the first track is passed over, and the "Yes" after it wins against the
    // later "No".
    QTest::newRow("drop-frame flag from the first video track that has one") << QVector<MediaTrack> { general,
        track("Video", "", "", "", ""), track("Video", "", "", "", "Yes"), track("Video", "", "", "", "No"),
        track("Other", "10:00:00;00", "", "", "") } << false << "10:00:00;00|00:00:02:00|25.000|Yes";
    // Without a General track the duration and the rate stay empty, even though both other tracks
    // have them.
    QTest::newRow("duration and rate only from the General track")
        << QVector<MediaTrack> { track("Video", "", "00:00:09:00", "30.000", ""),
               track("Other", "10:00:00:00", "00:00:09:00", "30.000", "") }
        << false << "10:00:00:00|||";
    // The text "same" takes the place of 25.000 in the result; start and duration are gathered as
    // usual.
    QTest::newRow("\"same\" keeps the file's rate out")
        << QVector<MediaTrack> { general, track("Other", "10:00:00:00", "", "", "") } << true
        << "10:00:00:00|00:00:02:00|same|";
}

void TestMediaImport::gathers()
{
    QFETCH(QVector<MediaTrack>, tracks);
    QFETCH(bool, sameRate);
    QFETCH(QString, values);
    QCOMPARE(valuesText(gatherMediaValues(tracks, sameRate)), values);
}

void TestMediaImport::normalisesRate_data()
{
    QTest::addColumn<QString>("frameRate");
    QTest::addColumn<QString>("dropFrame");
    QTest::addColumn<QString>("rate");
    QTest::newRow("25.000") << "25.000"
                            << "No"
                            << "25";
    // Flag and rate together choose the variant with "d"; an empty flag, two rows further down,
    // counts like "No".
    QTest::newRow("29.970 drop-frame") << "29.970"
                                       << "Yes"
                                       << "29.97d";
    QTest::newRow("29.970 flag No") << "29.970"
                                    << "No"
                                    << "29.97";
    QTest::newRow("29.970 without flag") << "29.970"
                                         << ""
                                         << "29.97";
    QTest::newRow("23.976") << "23.976"
                            << ""
                            << "23.976";
    // 23.970 and 23.976 are two spellings of one rate and must select the same entry.
    QTest::newRow("23.970 reads as 23.976") << "23.970"
                                            << ""
                                            << "23.976";
    QTest::newRow("24.000") << "24.000"
                            << ""
                            << "24";
    QTest::newRow("30.000") << "30.000"
                            << ""
                            << "30";
    QTest::newRow("50.000") << "50.000"
                            << ""
                            << "50";
    QTest::newRow("59.940 drop-frame") << "59.940"
                                       << "Yes"
                                       << "59.94d";
    QTest::newRow("59.940 flag No") << "59.940"
                                    << "No"
                                    << "59.94";
    QTest::newRow("47.952") << "47.952"
                            << ""
                            << "47.952";
    QTest::newRow("48.000") << "48.000"
                            << ""
                            << "48";
    QTest::newRow("60.000") << "60.000"
                            << ""
                            << "60";
    // A rate without a match comes back exactly as it was given, zeros included, so the caller can
    // recognise it and name it.
    QTest::newRow("12.000 matches no rate") << "12.000"
                                            << ""
                                            << "12.000";
}

void TestMediaImport::normalisesRate()
{
    QFETCH(QString, frameRate);
    QFETCH(QString, dropFrame);
    QFETCH(QString, rate);
    QCOMPARE(normaliseMediaRate(frameRate, dropFrame), rate);
}

void TestMediaImport::analysesRealFiles_data()
{
    // The expected values are those before normaliseMediaRate(), so rates still have three
    // decimals and the flag is a word of its own.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("values"); // start|duration|frame rate|drop-frame flag
    QTest::newRow("25 fps") << "a25.mov"
                            << "10:00:00:00|00:00:02:00|25.000|No";
    // A drop-frame file has the semicolon in its duration as well as in its start.
    QTest::newRow("29.97 drop-frame") << "df2997.mov"
                                      << "10:00:00;00|00:00:02;00|29.970|Yes";
    QTest::newRow("29.97 non-drop") << "ndf2997.mov"
                                    << "10:00:00:00|00:00:02:00|29.970|No";
    QTest::newRow("23.976") << "f23976.mov"
                            << "01:00:00:00|00:00:02:00|23.976|No";
    QTest::newRow("50 fps") << "f50.mov"
                            << "01:00:00:00|00:00:02:00|50.000|No";
    QTest::newRow("MPEG-2 program stream") << "ps25.mpg"
                                           << "01:00:00:00|00:00:02:00|25.000|No";
    QTest::newRow("MPEG-2 transport stream") << "ts25.ts"
                                             << "01:00:00:00|00:00:02:00|25.000|No";
    // Without timecode the flag is empty too, and not "No".
    QTest::newRow("no timecode track") << "notc.mov"
                                       << "|00:00:02:00|25.000|";
    // The analysis of a picture succeeds and just finds no values. It is the import that turns
    // this into "not a media file".
    QTest::newRow("still image") << "still.png"
                                 << "|||";
    QTest::newRow("name beyond ASCII") << "prise é 1.mov"
                                       << "09:00:00:00|00:00:02:00|25.000|No";
}

void TestMediaImport::analysesRealFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, values);
    // Skipped rather than failed, since the cause is the locale of the machine and not the import.
    if (file.contains(QChar(0xe9)) && !namesBeyondAsciiReadable())
        QSKIP("the C library's locale cannot spell this file name");
    const auto tracks = analyseMedia(path(file));
    // Must hold before tracks is dereferenced in the next line.
    QVERIFY(tracks);
    QCOMPARE(valuesText(quietly([&] { return gatherMediaValues(*tracks, false); })), values);
}

void TestMediaImport::imports_data()
{
    // Names without a folder; imports() puts the fixture folder in front. The statuses and
    // warnings mark that folder with "@".
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("rateBefore");
    QTest::addColumn<QStringList>("clips");
    QTest::addColumn<QString>("rateAfter");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QStringList>("warnings");

    // The clip's end is the start plus the duration, and its name joins the rate, the start and
    // the end without separators: 25_10000000_10000200. Starting from 30 shows that the file's
    // rate replaces the selected one.
    QTest::newRow("25 fps") << QStringList { "a25.mov" } << "30"
                            << QStringList { "10:00:00:00 00:00:02:00 10:00:02:00 25 25_10000000_10000200" }
                            << "25"
                            << QStringList { "Analyzing 1 clip(s)", "Adding: @a25.mov", "1 clip loaded" }
                            << QStringList {};
    QTest::newRow("29.97 drop-frame switches to 29.97d")
        << QStringList { "df2997.mov" } << "25"
        << QStringList { "10:00:00;00 00:00:02;00 10:00:02;00 29.97d 29.97d_10000000_10000200" } << "29.97d"
        << QStringList { "Analyzing 1 clip(s)", "Adding: @df2997.mov", "1 clip loaded" } << QStringList {};
    QTest::newRow("29.97 non-drop switches to 29.97")
        << QStringList { "ndf2997.mov" } << "25"
        << QStringList { "10:00:00:00 00:00:02:00 10:00:02:00 29.97 29.97_10000000_10000200" } << "29.97"
        << QStringList { "Analyzing 1 clip(s)", "Adding: @ndf2997.mov", "1 clip loaded" } << QStringList {};
    // Each clip keeps the rate of its own file, and the last file decides which rate stays
    // selected.
    QTest::newRow("23.976, 24 and 30")
        << QStringList { "f23976.mov", "f24.mov", "f30.mov" } << "25"
        << QStringList { "01:00:00:00 00:00:02:00 01:00:02:00 23.976 23.976_01000000_01000200",
               "01:00:00:00 00:00:02:00 01:00:02:00 24 24_01000000_01000200",
               "01:00:00:00 00:00:02:00 01:00:02:00 30 30_01000000_01000200" }
        << "30"
        << QStringList { "Analyzing 3 clip(s)", "Adding: @f23976.mov", "Adding: @f24.mov", "Adding: @f30.mov",
               "3 clips loaded" }
        << QStringList {};
    // The digits 01:00:00:00 are kept and read at 24, so the clip does not run at the speed of its
    // file; the notice is there to say so.
    QTest::newRow("12 fps keeps the rate selected before, and says so")
        << QStringList { "f12.mov" } << "24"
        << QStringList { "01:00:00:00 00:00:02:00 01:00:02:00 24 24_01000000_01000200" } << "24"
        << QStringList { "Analyzing 1 clip(s)", "Adding: @f12.mov", "1 clip loaded" }
        << QStringList { "Notice: @f12.mov is 12 fps; its clip is made at 24" };
    QTest::newRow("50, 48 and 60 fps")
        << QStringList { "f50.mov", "f48.mov", "f60.mov" } << "25"
        << QStringList { "01:00:00:00 00:00:02:00 01:00:02:00 50 50_01000000_01000200",
               "01:00:00:00 00:00:02:00 01:00:02:00 48 48_01000000_01000200",
               "01:00:00:00 00:00:02:00 01:00:02:00 60 60_01000000_01000200" }
        << "60"
        << QStringList { "Analyzing 3 clip(s)", "Adding: @f50.mov", "Adding: @f48.mov", "Adding: @f60.mov",
               "3 clips loaded" }
        << QStringList {};
    // The drop-frame file comes first on purpose: its "d" must not carry over to the second file
    // of the same nominal rate.
    QTest::newRow("59.94 drop-frame and non-drop by the timecode track's flag")
        << QStringList { "df5994.mov", "ndf5994.mov" } << "25"
        << QStringList { "10:00:00;00 00:00:02;00 10:00:02;00 59.94d 59.94d_10000000_10000200",
               "10:00:00:00 00:00:02:00 10:00:02:00 59.94 59.94_10000000_10000200" }
        << "59.94"
        << QStringList { "Analyzing 2 clip(s)", "Adding: @df5994.mov", "Adding: @ndf5994.mov",
               "2 clips loaded" }
        << QStringList {};
    // "Analyzing" counts the chosen files, the last status the clips made. A refused file gets no
    // "Adding" line.
    QTest::newRow("120 fps is refused by name, the others imported")
        << QStringList { "f120.mov", "a25.mov" } << "25"
        << QStringList { "10:00:00:00 00:00:02:00 10:00:02:00 25 25_10000000_10000200" } << "25"
        << QStringList { "Analyzing 2 clip(s)", "Adding: @a25.mov", "1 clip loaded" }
        << QStringList {
               "Warning: Skipped @f120.mov: 120 fps, faster than LTC and VITC can carry (at most 60 fps)"
           };
    // Both clips end up with the same name, because it is built from rate and range alone.
    QTest::newRow("MPEG-2 streams give their video track's start")
        << QStringList { "ps25.mpg", "ts25.ts" } << "30"
        << QStringList { "01:00:00:00 00:00:02:00 01:00:02:00 25 25_01000000_01000200",
               "01:00:00:00 00:00:02:00 01:00:02:00 25 25_01000000_01000200" }
        << "25"
        << QStringList { "Analyzing 2 clip(s)", "Adding: @ps25.mpg", "Adding: @ts25.ts", "2 clips loaded" }
        << QStringList {};
    QTest::newRow("three 25 fps files, each with its own start and out")
        << QStringList { "a25.mov", "b25.mov", "c25.mov" } << "25"
        << QStringList { "10:00:00:00 00:00:02:00 10:00:02:00 25 25_10000000_10000200",
               "11:00:00:00 00:00:02:00 11:00:02:00 25 25_11000000_11000200",
               "12:00:00:00 00:00:02:00 12:00:02:00 25 25_12000000_12000200" }
        << "25"
        << QStringList { "Analyzing 3 clip(s)", "Adding: @a25.mov", "Adding: @b25.mov", "Adding: @c25.mov",
               "3 clips loaded" }
        << QStringList {};
    // The skipped files are told once each, with their reason, in the message after the files.
    QTest::newRow("still image, no timecode and missing file: skipped, the others imported")
        << QStringList { "still.png", "a25.mov", "notc.mov", "gone.mov", "df2997.mov" } << "25"
        << QStringList { "10:00:00:00 00:00:02:00 10:00:02:00 25 25_10000000_10000200",
               "10:00:00;00 00:00:02;00 10:00:02;00 29.97d 29.97d_10000000_10000200" }
        << "29.97d"
        << QStringList { "Analyzing 5 clip(s)", "Adding: @a25.mov", "Adding: @df2997.mov", "2 clips loaded" }
        << QStringList { "Warning: Skipped @still.png: not a media file\n"
                         "Skipped @notc.mov: no timecode track\n"
                         "Skipped @gone.mov: no such file" };
    QTest::newRow("name beyond ASCII")
        << QStringList { "prise é 1.mov" } << "25"
        << QStringList { "09:00:00:00 00:00:02:00 09:00:02:00 25 25_09000000_09000200" } << "25"
        << QStringList { "Analyzing 1 clip(s)", "Adding: @prise é 1.mov", "1 clip loaded" } << QStringList {};
    // The file itself is fine, so "Adding" is still shown; the refusal comes afterwards, when the
    // clip is to be made, and the rate stays "same".
    QTest::newRow("\"same\" selected: add_clip refuses")
        << QStringList { "a25.mov" } << "same" << QStringList {} << "same"
        << QStringList { "Analyzing 1 clip(s)", "Adding: @a25.mov", "No clip loaded" }
        << QStringList { "Warning: do NOT select 'same as source' as FPS" };
    QTest::newRow("not a media file") << QStringList { "notes.txt" } << "25" << QStringList {} << "25"
                                      << QStringList { "Analyzing 1 clip(s)", "No clip loaded" }
                                      << QStringList { "Warning: Skipped @notes.txt: not a media file" };
    // The reason differs from that of the text file: here the content was never reached.
    QTest::newRow("a folder") << QStringList { "folder.mov" } << "25" << QStringList {} << "25"
                              << QStringList { "Analyzing 1 clip(s)", "No clip loaded" }
                              << QStringList { "Warning: Skipped @folder.mov: it cannot be read" };
}

// Runs one row and compares everything the import leaves behind. The statuses and messages are
// compared whole and in order, so a changed wording has to be carried into the rows.
void TestMediaImport::imports()
{
    QFETCH(QStringList, files);
    QFETCH(QString, rateBefore);
    QFETCH(QStringList, clips);
    QFETCH(QString, rateAfter);
    QFETCH(QStringList, statuses);
    QFETCH(QStringList, warnings);
    if (files.join("").contains(QChar(0xe9)) && !namesBeyondAsciiReadable())
        QSKIP("the C library's locale cannot spell this file name");

    ImportSetup setup(rateBefore);
    // Matching the start of each name puts "@" in front of it, which placed() then replaces with
    // the folder, the same way as in the expected texts.
    const QStringList paths = placed(files.replaceInStrings(QRegularExpression("^"), "@"));
    const int added = quietly([&] { return setup.importMedia(paths); });

    QCOMPARE(setup.clips(), clips);
    QCOMPARE(added, clips.size());
    QCOMPARE(setup.entry.rate(), rateAfter);
    QCOMPARE(setup.feedback.statuses, placed(statuses));
    // kinds and warnings are filled side by side, so an index belongs to the same message in both;
    // joined, they show whether a message was a notice or a warning.
    QStringList told; // "kind: message"
    for (int i = 0; i < setup.feedback.warnings.size(); ++i)
        told << setup.feedback.kinds[i] + ": " + setup.feedback.warnings[i];
    QCOMPARE(told, placed(warnings));
}

// The skipped files are in the message; dates and "skip" lines on standard output were noise.
void TestMediaImport::printsNothing()
{
    ImportSetup setup("25");
    // Used directly and not through quietly(), because here the captured text is the result.
    StdoutCapture captured;
    setup.importMedia({ path("a25.mov"), path("still.png"), path("gone.mov") });
    // lines() puts the output back before the comparison, so a failure report reaches the log. The
    // chosen files cover one that is imported and two that are skipped.
    QCOMPARE(captured.lines(), QStringList {});
    // Silence would prove nothing if the import had done nothing.
    QCOMPARE(setup.clips().size(), 1);
}

void TestMediaImport::storesFirstFolderAsLastloc()
{
    // A second folder that exists but holds no movie. The first chosen path leads there, so its
    // folder must be stored even though that file is skipped and the clip comes from the other
    // folder.
    QTemporaryDir other;
    ImportSetup setup("25");
    quietly([&] { return setup.importMedia({ other.filePath("none.mov"), path("a25.mov") }); });
    QCOMPARE(setup.prefs.text(SettingKey::lastloc), other.path());
}

void TestMediaImport::emptyChoiceChangesNothing()
{
    ImportSetup setup("25");
    // A value that no import would set, so any write to the setting shows.
    setup.prefs.setText(SettingKey::lastloc, "/somewhere");
    QCOMPARE(setup.importMedia({}), 0);
    QCOMPARE(setup.prefs.text(SettingKey::lastloc), QStringLiteral("/somewhere"));
    // An empty choice must return before the first status, without an "Analyzing 0 clip(s)".
    QCOMPARE(setup.feedback.statuses, QStringList {});
}

void TestMediaImport::rebuildsDisplayOnce()
{
    ImportSetup setup("25");
    quietly([&] { return setup.importMedia({ path("a25.mov"), path("b25.mov"), path("c25.mov") }); });
    QCOMPARE(setup.clips().size(), 3);
    // One rebuild for three files, as with the events of a list: it belongs to the end of the
    // import and not to each clip.
    QCOMPARE(setup.displays, 1);
}

// QProcess and the timers of Qt work with a plain QCoreApplication, so no display is needed. On
// Unix that object also sets the C locale from the environment, which namesBeyondAsciiReadable()
// reads.
QTEST_GUILESS_MAIN(TestMediaImport)
#include "tst_media_import.moc"
