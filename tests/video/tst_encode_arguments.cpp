/*
 * Checks the text that passes between the program and FFmpeg, without starting FFmpeg. One half
 * covers the way out: the rate, the codec options and the whole argument list built from an
 * EncodeJob, with the path of its sound file. The other half covers the way back: progress chunks,
 * the closing diagnostics and complaints about the timecode. Most tests are tables, where a _data
 * function fills rows and the slot of the same name runs once for each.
 */
#include "video/encode_arguments.h"
#include "video/ffmpeg_output.h"

#include <QtTest>

// Qt Test finds the tests through the private slots and runs them in this order. A slot ending in
// _data is not a test; it supplies the rows for its partner, so the two names must keep matching.
class TestEncodeArguments : public QObject {
    Q_OBJECT
private slots:
    void frameRate_data();
    void frameRate();
    void codec_data();
    void codec();
    void workedExample();
    void withoutLtcOneInput();
    void unknownCodecGivesNoArguments();
    void soundInput_data();
    void soundInput();
    void progress_data();
    void progress();
    void diagnostic_data();
    void diagnostic();
    void timecodeComplaint_data();
    void timecodeComplaint();
};

namespace {

// The program's row of a rate; for the rates it does not make yet, a row of their exact rate.
FrameRate rowOf(const QString& value)
{
    // The program's own table comes first, so a rate added there replaces the row made up below.
    if (const FrameRate* row = frame_rates::find(value.toStdString()))
        return *row;
    // Static, so that the strings outlive the returned row however it holds them.
    static const std::string names[] = { "47.952", "59.94d", "50" };
    if (value == "47.952")
        return { names[0], names[0], 48000, 1001, 48, 0, WordFamily::Frames30, true };
    if (value == "59.94d")
        return { names[1], names[1], 60000, 1001, 60, 4, WordFamily::Frames30, true };
    // Every other name that was not found ends here as 50, so a further made-up rate needs a
    // branch of its own above.
    return { names[2], names[2], 50, 1, 50, 0, WordFamily::Frames25, true };
}

} // namespace

void TestEncodeArguments::frameRate_data()
{
    QTest::addColumn<QString>("sys");
    QTest::addColumn<QString>("argument");
    QTest::newRow("23.976 is 24000/1001") << "23.976"
                                          << "24000/1001";
    QTest::newRow("24") << "24"
                        << "24/1";
    QTest::newRow("25") << "25"
                        << "25/1";
    QTest::newRow("29.97 non-drop") << "29.97"
                                    << "30000/1001";
    // Drop-frame changes how frames are labelled, not how fast they run, so the ratio is that of
    // 29.97 non-drop.
    QTest::newRow("29.97 drop-frame") << "29.97d"
                                      << "30000/1001";
    QTest::newRow("30") << "30"
                        << "30/1";
    QTest::newRow("47.952") << "47.952"
                            << "48000/1001";
    QTest::newRow("59.94 drop-frame") << "59.94d"
                                      << "60000/1001";
    QTest::newRow("50 by the general rule") << "50"
                                            << "50/1";
}

void TestEncodeArguments::frameRate()
{
    QFETCH(QString, sys);
    QFETCH(QString, argument);
    QCOMPARE(frameRateArgument(rowOf(sys)), argument);
}

void TestEncodeArguments::codec_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QStringList>("arguments");
    // The list starts with the encoder name because the caller puts "-c:v" in front of it, as
    // workedExample shows.
    QTest::newRow("PNG keeps RGB from grey frames") << "PNG" << QStringList { "png", "-pix_fmt", "rgb24" };
    QTest::newRow("RLE keeps RGB from grey frames") << "RLE" << QStringList { "qtrle", "-pix_fmt", "rgb24" };
    QTest::newRow("ProRes LT") << "ProRes LT"
                               << QStringList { "prores", "-profile:v", "1", "-vendor", "ap10", "-pix_fmt",
                                      "yuv422p10le" };
    QTest::newRow("H264") << "H264" << QStringList { "libx264", "-pix_fmt", "yuv420p", "-preset", "fast" };
}

void TestEncodeArguments::codec()
{
    QFETCH(QString, codec);
    QFETCH(QStringList, arguments);
    QCOMPARE(codecArguments(codec).value_or(QStringList { "none" }), arguments);
}

// Raw grey frames of the set size on standard input, then the codec, the timecode and the
// movie, "-y" last.
void TestEncodeArguments::workedExample()
{
    // The members are filled by position: width, height, start timecode, rate row, movie, codec
    // and sound file. The last one is left empty in each job of these tests.
    const EncodeJob job { 480, 270, "10:00:00:00", frame_rates::find("25"), "D/25_10000000_10001000.mov",
        "H264", "D/25_10000000_10001000.wav", {} };
    // FFmpeg applies options to the next file named, so the order matters. Raw video has no
    // header, so format, size and rate must stand before "-i pipe:0"; the codec and the timecode
    // must follow the last input to count for the movie.
    const QStringList expected { "-hide_banner", "-threads", "0", "-f", "rawvideo", "-pix_fmt", "gray", "-s",
        "480x270", "-r", "25/1", "-i", "pipe:0", "-i", "D/25_10000000_10001000.wav", "-c:a", "copy", "-c:v",
        "libx264", "-pix_fmt", "yuv420p", "-preset", "fast", "-timecode", "10:00:00:00",
        "D/25_10000000_10001000.mov", "-y" };
    QCOMPARE(ffmpegArguments(job), expected);
}

void TestEncodeArguments::withoutLtcOneInput()
{
    const EncodeJob job { 1920, 1080, "01:00:00;00", frame_rates::find("29.97d"), "D/A001.mov", "PNG", {},
        {} };
    // With an empty sound path the second "-i" and the audio codec must both be gone, or FFmpeg
    // would look for a file that was not given.
    const QStringList arguments = ffmpegArguments(job);
    QCOMPARE(arguments.count("-i"), 1);
    QVERIFY(!arguments.contains("-c:a"));
    // Skips the three leading entries "-hide_banner", "-threads" and "0"; the next ten describe
    // the raw input.
    QCOMPARE(arguments.mid(3, 10),
        (QStringList {
            "-f", "rawvideo", "-pix_fmt", "gray", "-s", "1920x1080", "-r", "30000/1001", "-i", "pipe:0" }));
    // The seven last entries run from the encoder name to "-y". The semicolon of the drop-frame
    // timecode has to arrive unchanged.
    QCOMPARE(arguments.mid(arguments.size() - 7),
        (QStringList { "png", "-pix_fmt", "rgb24", "-timecode", "01:00:00;00", "D/A001.mov", "-y" }));
}

void TestEncodeArguments::unknownCodecGivesNoArguments()
{
    QVERIFY(!codecArguments("DNxHD"));
    // The result is an empty list and not a partial one, so the caller can tell that there is
    // nothing to run.
    QVERIFY(ffmpegArguments(
        { 480, 270, "10:00:00:00", frame_rates::find("25"), "D/a.mov", "DNxHD", "D/a.wav", {} })
                .isEmpty());
}

void TestEncodeArguments::soundInput_data()
{
    QTest::addColumn<QString>("movie");
    QTest::addColumn<QString>("wave");
    QTest::newRow("clip named by the ALE import") << "D/A001.mov"
                                                  << "D/A001.wav";
    // Just the last suffix is replaced. Cutting at the first dot would turn this name into
    // "29.wav".
    QTest::newRow("default name with dots in the rate") << "/d/29.97d_01000000_01001000.mov"
                                                        << "/d/29.97d_01000000_01001000.wav";
    QTest::newRow("dot in the folder name") << "/my.folder/take.mov"
                                            << "/my.folder/take.wav";
}

void TestEncodeArguments::soundInput()
{
    QFETCH(QString, movie);
    QFETCH(QString, wave);
    QCOMPARE(soundInputPath(movie), wave);
}

void TestEncodeArguments::progress_data()
{
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<QString>("message");
    QTest::newRow("progress line: time and speed words")
        << "frame=  123 fps= 61 q=29.0 size=     256kB time=00:00:04.92 bitrate= 426.2kbits/s speed=1.77x    "
           "\r"
        << "Rendering  time=00:00:04.92 speed=1.77x";
    // Here "frame=" is at index 1 and still counts; in the last row it is at index 12 and does
    // not.
    QTest::newRow("frame= after a carriage return still counts") << "\rframe=1 time=00:00:00.04 speed=N/A"
                                                                 << "Rendering  time=00:00:00.04 speed=N/A";
    // The prefix has a trailing space of its own, hence two spaces before "time=" in the rows
    // above and one left over here.
    QTest::newRow("no matching word") << "frame=    1 fps=0.0"
                                      << "Rendering ";
    // A "-" in the message column means that no message is given; the test puts it in place of the
    // empty optional.
    QTest::newRow("other output is not shown") << "Input #0, rawvideo, from 'pipe:0':"
                                               << "-";
    QTest::newRow("frame= too far in") << "[mov @ 0x1] frame=1 time=00:00:01.00"
                                       << "-";
}

void TestEncodeArguments::progress()
{
    QFETCH(QString, chunk);
    QFETCH(QString, message);
    QCOMPARE(progressMessage(chunk).value_or("-"), message);
}

void TestEncodeArguments::diagnostic_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("line");
    // The closing "Conversion failed!" gives no reason, so it is left out of the result.
    QTest::newRow("reason before the closing line")
        << "[mov @ 0x55] /no/such/a.mov: No such file or directory\nConversion failed!\n"
        << "[mov @ 0x55] /no/such/a.mov: No such file or directory";
    // A carriage return ends a line as well, which is what separates the progress text from the
    // error before it.
    QTest::newRow("progress lines skipped") << "Unknown encoder 'x'\r\nframe=  1 time=00:00:00.04\r"
                                            << "Unknown encoder 'x'";
    // Four lines go in; the oldest is dropped and the other three are joined with " / ".
    QTest::newRow("the last three lines, in order")
        << "Input #0, rawvideo\nStream mapping:\n[out#0] Error writing trailer\nNo space left on device\n"
        << "Stream mapping: / [out#0] Error writing trailer / No space left on device";
    QTest::newRow("nothing said") << ""
                                  << "FFmpeg said nothing";
}

void TestEncodeArguments::diagnostic()
{
    QFETCH(QString, output);
    QFETCH(QString, line);
    QCOMPARE(lastDiagnostic(output), line);
}

void TestEncodeArguments::timecodeComplaint_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ignored");
    QTest::newRow("drop-frame at a rate that has none")
        << "[mov @ 0x55df09fd4200] Drop frame is only allowed with multiples of 30000/1001 FPS" << true;
    QTest::newRow("unreadable text") << "[mov @ 0x1] Unable to parse timecode, syntax: hh:mm:ss[:;.]ff"
                                     << true;
    QTest::newRow("rate the track cannot hold")
        << "[mov @ 0x1] Timecode frame rate 1/1 not supported" << true;
    // This line contains the word "timecode" and is still no complaint, so matching on that word
    // alone would fail here.
    QTest::newRow("the timecode in the stream listing") << "      timecode        : 10:00:00:00" << false;
    QTest::newRow("a progress line") << "frame=  250 fps=0.0 time=00:00:10.00" << false;
}

void TestEncodeArguments::timecodeComplaint()
{
    QFETCH(QString, line);
    QFETCH(bool, ignored);
    QCOMPARE(ignoredTimecode(line), ignored);
}

// These tests handle strings and need no event loop or fonts, so no application object is created.
QTEST_APPLESS_MAIN(TestEncodeArguments)
#include "tst_encode_arguments.moc"
