// Movies made by the real FFmpeg, read back by FFprobe and by FFmpeg's own VITC reader.

#include "base/feedback.h"
#include "prefs/prefs.h"
#include "render/movie_jobs.h"
#include "timecode/timecode.h"
#include "verify/vitc_reader.h"
#include "video/encode_arguments.h"
#include "video/vitc_renderer.h"

#include "movie_reading.h"
#include "recording_feedback.h"
#include "sandbox_platform.h"
#include "test_clips.h"
#include "vitc_line_of.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The defaults describe a render that was refused. started true with allMade false and no failed
// movies means that finished did not arrive within the 120 seconds render() waits.
struct Outcome {
    bool started = false;
    bool allMade = false;
    QStringList failedMovies;
};

// Tests count in frames but clipOf() takes a duration, so the count is first turned into duration
// text at the clip's rate.
Ltc_clip clip(const QString& rate, const QString& tcin, int frames, const QString& ub = "1234ABCD",
    const QString& name = {})
{
    return clipOf(rate, tcin, durationOf(rate, frames), ub, name);
}

QString rateArgument(const QString& rate)
{
    // The result of find() is dereferenced unchecked, so rate must be one that the frame rate
    // table knows.
    return frameRateArgument(*frame_rates::find(rate.toStdString()));
}

// Expects the "numerator/denominator" form: "25/1" gives 25 and "30000/1001" gives about 29.97.
// Text without a slash would divide by zero.
double rateValue(const QString& fraction)
{
    return fraction.section('/', 0, 0).toDouble() / fraction.section('/', 1, 1).toDouble();
}

// A shell script standing in for FFmpeg; $movie is the movie path (the argument before "-y").
QString writeScript(const QString& path, const QByteArray& body)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The shell expands this line twice. With 27 arguments the first pass yields movie=${26} and
    // eval then reads argument 26. The braces are needed because $26 would mean $2 followed by a
    // 6. Being an assignment, it keeps spaces in the path together.
    file.write("#!/bin/sh\neval movie=\\${$(($# - 1))}\n" + body);
    file.close();
    // Without the execute permission the script could not be started as a program.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// FFmpeg writes a movie under a temporary name beside it, ending in ".mov" for the container.
bool isTemporaryBeside(const QString& written, const QString& movie)
{
    // For /out/day.mov this accepts /out/.day.pw-<word>-<digits>-<8 hex digits>.mov. The folder
    // and base name are escaped because dots and other characters in a path would otherwise act as
    // pattern characters.
    const QFileInfo file(movie);
    return QRegularExpression("^" + QRegularExpression::escape(file.path() + "/." + file.completeBaseName())
        + R"(\.pw-[A-Za-z0-9-]+-[0-9]+-[0-9a-f]{8}\.mov$)")
        .match(written)
        .hasMatch();
}

// Every frame of a movie as FFmpeg decodes it, rgb24, one QByteArray per frame.
QList<QByteArray> decodedFrames(const QString& movie, int width, int height)
{
    // Decodes the whole movie into memory and cuts it at fixed offsets, so width and height must
    // be the movie's real size: a wrong size would shift every frame after the first. A failed run
    // yields no frames, which the caller notices by comparing the counts.
    QProcess process;
    process.start(
        program("ffmpeg"), { "-v", "error", "-i", movie, "-f", "rawvideo", "-pix_fmt", "rgb24", "-" });
    process.waitForFinished(120000);
    const QByteArray all = process.readAllStandardOutput();
    const int frameBytes = width * height * 3;
    QList<QByteArray> frames;
    // A 480x270 frame takes 388800 bytes. The bound leaves out an incomplete frame at the end
    // instead of returning a short one.
    for (int at = 0; at + frameBytes <= all.size(); at += frameBytes)
        frames << all.mid(at, frameBytes);
    return frames;
}

QByteArray rgb24(const QImage& image)
{
    // QImage pads its rows to a multiple of four bytes, while FFmpeg's raw output has no padding.
    // A row 250 pixels wide holds 750 bytes of pixels but occupies 752, so the rows are copied one
    // by one without the padding.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    for (int y = 0; y < rgb.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    return bytes;
}

// A silent mono 48 kHz WAV exactly as long as the frames, where the LTC run would put it.
void writeSoundTrack(const QString& wave, const QString& rate, int frames)
{
    // 10 frames at 25 fps give 19200 samples. 15 frames at 30000/1001 give 24024, where a rounded
    // rate of 30 would give 24000 and a sound track shorter than the picture.
    const qint64 samples = qRound64(frames * 48000.0 / rateValue(rateArgument(rate)));
    run("ffmpeg",
        { "-v", "error", "-f", "lavfi", "-i", "anullsrc=r=48000:cl=mono", "-af",
            QString("atrim=end_sample=%1").arg(samples), "-c:a", "pcm_s16le", wave, "-y" });
}

// Logs each FFmpeg run (its arguments, and what the temporary folder holds when it starts),
// then hands over to the real FFmpeg, standard input included.
QString writeRecordingFFmpeg(const QString& folder)
{
    // The run number is the count of run folders already there, so the first start writes run0 and
    // the next run1. exec replaces the shell, so the process the renderer watches or stops is
    // FFmpeg itself and the exit status is FFmpeg's own. The PW_ variables come from the
    // environment, set in useRecordingFFmpeg().
    return writeScript(folder + "/ffmpeg-recorder",
        "run=\"$PW_RECORD_DIR/run$(ls \"$PW_RECORD_DIR\" | grep -c '^run')\"\n"
        "mkdir -p \"$run\"\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$run/args\"\n"
        "ls -A \"$PW_WATCH_DIR\" > \"$run/folder\"\n"
        "exec \"$PW_REAL_FFMPEG\" \"$@\"\n");
}

// One entry per non-empty line. The empty piece after the last newline is dropped, and a file that
// cannot be read gives an empty list, so callers check the size before they index.
QStringList lines(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

// Qt Test calls the private slots by itself: init() and cleanup() run around every test and every
// data row, so each row has its own folder, settings and feedback. The tests set prefs_, placed_
// or dest_ first, then call render() or rendererFor(), which read them at that moment, and then
// examine the files and messages left behind.
class TestVitcRenderer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs the slots by name: movie_data() fills a table and movie() runs once for each
    // of its rows. The other _data slots work the same way.
    void movie_data();
    void movie();
    void framePairs_data();
    void framePairs();
    void broadcastCells_data();
    void broadcastCells();
    void soundTrack_data();
    void soundTrack();
    void workedExample();
    void clipsOneAfterAnother();
    void progressEveryFiveSecondsOfTimecode_data();
    void progressEveryFiveSecondsOfTimecode();
    void allInOne();
    void losslessFramesArePainterFrames_data();
    void losslessFramesArePainterFrames();
    void quoteInMoviePath();
    void refusals_data();
    void refusals();
    void secondRenderWaits();
    void wrongFFmpegPath();
    void failedMovieDoesNotStopQueue();
    void ffmpegFails_data();
    void ffmpegFails();
    void earlierMovieStaysWhenFFmpegNeverStarts();
    void closingStopsTheEncode();

private:
    // Runs a render to its end and waits in the event loop. Tests that must act while the encode
    // runs use rendererFor() and start() instead.
    Outcome render(const ClipList& clips);
    // The renderer the render command makes of these clips with the settings as they are now;
    // null, the reason shown, when the settings do not fit.
    std::unique_ptr<VitcRenderer> rendererFor(const ClipList& clips);
    // As the render step does: a refusal becomes a message.
    bool start(VitcRenderer& renderer);
    // FFmpeg behind a wrapper that keeps each run's arguments and concat list under record/.
    void useRecordingFFmpeg();
    // Follows dest_ as it is at the time of the call, so a test that changes the folder does so
    // before it asks for paths.
    QString moviePath(const QString& barename) const { return dest_ + "/" + barename + ".mov"; }
    QStringList tempFiles() const
    {
        // Looks in the program's temporary folder, not in dest_. cleanup() expects this list to be
        // empty.
        return QDir(prefs_->platform().tempFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // Owns the sandbox of the current row. The folder and all in it are deleted when init() puts a
    // new one in its place or the test object goes.
    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<Prefs> prefs_;
    QString dest_;
    RenderRequest placed_; // the folder is dest_ when the jobs are made
    RecordingFeedback feedback_;
};

void TestVitcRenderer::useRecordingFFmpeg()
{
    // The recorder script finds its folders and the real FFmpeg through these variables, so they
    // must be set before the render starts it.
    qputenv("PW_RECORD_DIR", root_->filePath("record").toUtf8());
    qputenv("PW_REAL_FFMPEG", program("ffmpeg").toUtf8());
    qputenv("PW_WATCH_DIR", prefs_->platform().tempFolder.toUtf8());
    QDir().mkpath(root_->filePath("record"));
    // Must come before the renderer is made, because rendererFor() takes the FFmpeg path from the
    // settings at that point.
    prefs_->setText(SettingKey::FFmpeg, writeRecordingFFmpeg(root_->path()));
}

void TestVitcRenderer::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip all the tests, so a missing tool gives one
    // clear message instead of a failure in each.
    if (program("ffmpeg").isEmpty() || program("ffprobe").isEmpty())
        QFAIL("ffmpeg and ffprobe are needed (scripts/setup.sh installs them)");
    // Set for the whole run because scripts in ffmpegFails_data() also hand over to
    // $PW_REAL_FFMPEG, without a call to useRecordingFFmpeg().
    qputenv("PW_REAL_FFMPEG", program("ffmpeg").toUtf8());
}

void TestVitcRenderer::init()
{
    root_ = std::make_unique<QTemporaryDir>();
    const Platform platform = sandboxPlatform(root_->path());
    // Set afresh for each row, since quoteInMoviePath() points dest_ at another folder.
    dest_ = root_->filePath("out");
    QDir().mkpath(dest_);
    prefs_ = std::make_unique<Prefs>(platform);
    prefs_->setText(SettingKey::FFmpeg, program("ffmpeg"));
    // Clears what an earlier test switched on, such as allInOne.
    placed_ = RenderRequest();
    placed_.movies = true;
    // With the sound track off a test needs no WAV beside its movie. soundTrack() and
    // workedExample() switch it on and write the file first.
    placed_.ltcSoundTrack = false;
    feedback_ = RecordingFeedback();
    // Like the window: every status message lets pending events run.
    feedback_.duringStatus = [](const QString&) { QCoreApplication::processEvents(); };
}

void TestVitcRenderer::cleanup()
{
    // busy() is shared by all renderers, so a render still running here would make the next test's
    // start() be refused. Renderers are local to the tests and are gone by now, even when a check
    // failed halfway.
    QVERIFY(!VitcRenderer::busy());
    QCOMPARE(tempFiles(), QStringList()); // no frame files, no folder of its own
}

std::unique_ptr<VitcRenderer> TestVitcRenderer::rendererFor(const ClipList& clips)
{
    // Reads the settings once, here. A change to prefs_ after this call does not reach the
    // MovieSettings handed to the renderer.
    Expected<MovieSettings, QString> settings = movieSettings(*prefs_);
    if (!settings) {
        feedback_.warnuser(settings.error(), "Warning");
        return nullptr;
    }
    // Works on a copy, so placed_ keeps the test's choices and the folder is filled in from dest_
    // at the last moment.
    RenderRequest placed = placed_;
    placed.folder = dest_;
    // The settings are moved into the renderer, so they must not be used below this line.
    auto renderer = std::make_unique<VitcRenderer>(
        std::move(*settings), movieJobs(clips, placed, prefs_->platform()), feedback_);
    // As the render step does: the movies not made become a message.
    connect(renderer.get(), &VitcRenderer::moviesNotMade, this,
        [this](const QString& message) { feedback_.warnuser(message, "Warning"); });
    return renderer;
}

bool TestVitcRenderer::start(VitcRenderer& renderer)
{
    // A refusal is reported through the return value. After one no finished signal follows, so
    // callers must not wait for it.
    const Expected<void, QString> started = renderer.start();
    if (!started)
        feedback_.warnuser(started.error(), "Warning");
    return started.has_value();
}

Outcome TestVitcRenderer::render(const ClipList& clips)
{
    // Returned unchanged when the settings do not fit, so a test sees started as false.
    Outcome outcome;
    const std::unique_ptr<VitcRenderer> renderer = rendererFor(clips);
    if (!renderer)
        return outcome;
    // Attached before start(), so that no signal can slip by before the spy listens.
    QSignalSpy finished(renderer.get(), &VitcRenderer::finished);
    outcome.started = start(*renderer);
    // wait() runs the event loop, which the renderer needs to make progress, and it counts just
    // the signals that arrive while it waits. On a timeout the outcome keeps allMade false.
    if (!outcome.started || !finished.wait(120000))
        return outcome;
    // The signal carries two values: whether all movies were made, and the paths of those that
    // were not.
    outcome.allMade = finished.first().at(0).toBool();
    outcome.failedMovies = finished.first().at(1).toStringList();
    return outcome;
}

// The rows cross the codecs with the places where counting is tricky: dropped labels, midnight,
// and start timecodes whose separator does not match the rate.
void TestVitcRenderer::movie_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("tcin");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("codecName");
    QTest::addColumn<QString>("rateFraction");
    // clang-format off
    QTest::newRow("25, H264")                  << "25"     << "10:00:00:00" << 10 << "H264"      << "480x270"   << "h264"   << "25/1";
    // The eight labels run ;27 ;28 ;29 and go on with 00:01:00;02 to ;06, because drop-frame
    // counting leaves out ;00 and ;01 at this minute.
    QTest::newRow("29.97d across a dropped minute, H264")
                                               << "29.97d" << "00:00:59;27" << 8  << "H264"      << "480x270"   << "h264"   << "30000/1001";
    QTest::newRow("23.976, PNG")               << "23.976" << "01:00:00:00" << 6  << "PNG"       << "480x270"   << "png"    << "24000/1001";
    QTest::newRow("24, RLE")                   << "24"     << "12:34:56:20" << 6  << "RLE"       << "480x270"   << "qtrle"  << "24/1";
    QTest::newRow("30, ProRes LT")             << "30"     << "23:00:00:00" << 6  << "ProRes LT" << "480x270"   << "prores" << "30/1";
    // The same minute without drop-frame: after 00:00:59:29 comes 00:01:00:00, and no label is
    // left out.
    QTest::newRow("29.97 non-drop, H264")      << "29.97"  << "00:00:59:28" << 6  << "H264"      << "480x270"   << "h264"   << "30000/1001";
    QTest::newRow("1920x1080, H264")           << "25"     << "10:00:00:00" << 5  << "H264"      << "1920x1080" << "h264"   << "25/1";
    // Three frames lie before midnight, 22 to 24, and three after it, 00:00:00:00 to 00:00:00:02.
    QTest::newRow("past midnight, H264")       << "25"     << "23:59:59:22" << 6  << "H264"      << "480x270"   << "h264"   << "25/1";
    // Every tenth minute keeps its labels, so 00:09:59;29 is followed by 00:10:00;00 even at a
    // drop-frame rate. The start is given with ':' here and still has to count as drop-frame.
    QTest::newRow("29.97d in written with ':', PNG")
                                               << "29.97d" << "00:09:59:28" << 6  << "PNG"       << "480x270"   << "png"    << "30000/1001";
    QTest::newRow("29.97d in written with ';', RLE")
                                               << "29.97d" << "00:09:59;28" << 6  << "RLE"       << "480x270"   << "qtrle"  << "30000/1001";
    // The reverse case: ';' in the text must not switch on drop-frame counting at a non-drop rate,
    // so the third frame is 00:01:00:00.
    QTest::newRow("29.97 non-drop in written with ';', H264")
                                               << "29.97"  << "00:00:59;28" << 4  << "H264"      << "480x270"   << "h264"   << "30000/1001";
    // clang-format on
}

// Frame count, frame rate, start timecode and the VITC line of every frame, tcin + k. The
// track's timecode is the start as printed at the clip's rate, whatever separators its text had.
void TestVitcRenderer::movie()
{
    QFETCH(QString, rate);
    QFETCH(QString, tcin);
    QFETCH(int, frames);
    QFETCH(QString, codec);
    QFETCH(QString, size);
    QFETCH(QString, codecName);
    QFETCH(QString, rateFraction);
    // The settings must be in place before render(), which reads them when it makes the renderer.
    prefs_->setText(SettingKey::codec, codec);
    prefs_->setText(SettingKey::Hsize, size.section('x', 0, 0));
    prefs_->setText(SettingKey::Vsize, size.section('x', 1, 1));
    const Ltc_clip made = clip(rate, tcin, frames);

    const Outcome outcome = render({ made });
    // Checked apart from allMade, so that a refused start is told from a movie that failed later.
    QVERIFY(outcome.started);
    QVERIFY2(outcome.allMade, qPrintable(feedback_.warnings.join('\n')));
    QCOMPARE(feedback_.statuses.last(), QString("all done"));

    const QJsonObject probed = probe(moviePath(made.barename));
    const QJsonObject video = stream(probed, "video");
    QCOMPARE(video["codec_name"].toString(), codecName);
    QCOMPARE(video["r_frame_rate"].toString(), rateFraction);
    // FFprobe gives this count as text in its JSON, hence the way through toString(). Calling
    // toInt() on the JSON value itself would give 0.
    QCOMPARE(video["nb_read_frames"].toString().toInt(), frames);
    QCOMPARE(QString("%1x%2").arg(video["width"].toInt()).arg(video["height"].toInt()), size);
    const QStringList timecodes = expectedTimecodes(rate, tcin, frames);
    QCOMPARE(movieTimecode(probed), timecodes.first());
    QVERIFY(stream(probed, "audio").isEmpty());
    QCOMPARE(readVitc(moviePath(made.barename)), timecodes);
}

// The column markBit holds the position of the field mark in the VITC bits: 75 for the row at 50
// fps and 35 for the others.
void TestVitcRenderer::framePairs_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("tcin");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("rateFraction");
    QTest::addColumn<int>("markBit");
    // The labels 47, 48, 49, 00, 01, 02 carry the pair numbers 23, 24, 24, 00, 00, 01. The first
    // frame is already the second of its pair, so the mark must follow the label and not the
    // frame's position in the movie.
    QTest::newRow("50 from the second frame of a pair") << "50"
                                                        << "10:00:00:47" << 6 << "50/1" << 75;
    // Four labels are dropped here, two pairs: ;56 to ;59 are followed by 00:01:00;04. The pair
    // numbers read 28, 28, 29, 29, 02, 02, 03, 03.
    QTest::newRow("59.94d across a dropped minute") << "59.94d"
                                                    << "00:00:59;56" << 8 << "60000/1001" << 35;
    QTest::newRow("59.94 non-drop") << "59.94"
                                    << "00:00:59:56" << 6 << "60000/1001" << 35;
    QTest::newRow("60") << "60"
                        << "23:00:00:00" << 6 << "60/1" << 35;
    // Starts on an odd label too: 45, 46, 47, 00, 01, 02 give the pairs 22, 23, 23, 00, 00, 01.
    QTest::newRow("48") << "48"
                        << "01:00:00:45" << 6 << "48/1" << 35;
    QTest::newRow("47.952") << "47.952"
                            << "01:00:00:00" << 6 << "48000/1001" << 35;
}

// Above 30 fps: FFprobe finds the exact rate and a timecode track with the full-rate label;
// FFmpeg's reader finds the pair number in every line; the field mark, read from the decoded
// pixels, is set on the second frame of each pair only, under a check word that holds.
void TestVitcRenderer::framePairs()
{
    QFETCH(QString, rate);
    QFETCH(QString, tcin);
    QFETCH(int, frames);
    QFETCH(QString, rateFraction);
    QFETCH(int, markBit);
    // A lossless codec, so the pixels read back below are those that were painted.
    prefs_->setText(SettingKey::codec, "PNG");
    prefs_->setText(SettingKey::Hsize, "480");
    prefs_->setText(SettingKey::Vsize, "270");
    const Ltc_clip made = clip(rate, tcin, frames);
    const Outcome outcome = render({ made });
    QVERIFY2(outcome.allMade, qPrintable(feedback_.warnings.join('\n')));

    const QString movie = moviePath(made.barename);
    const QJsonObject probed = probe(movie);
    QCOMPARE(stream(probed, "video")["r_frame_rate"].toString(), rateFraction);
    QCOMPARE(stream(probed, "video")["nb_read_frames"].toString().toInt(), frames);
    const QStringList labels = expectedTimecodes(rate, tcin, frames);
    QCOMPARE(movieTimecode(probed), labels.first());

    QStringList pairs;
    // The first nine characters, such as "10:00:00:", stay as they are and the frame number is
    // halved: 47 becomes 23, written with two digits.
    for (const QString& label : labels)
        pairs << label.left(9) + QString::asprintf("%02d", label.mid(9).toInt() / 2);
    QCOMPARE(readVitc(movie), pairs);

    QProcess decode;
    decode.start(
        program("ffmpeg"), { "-v", "error", "-i", movie, "-f", "rawvideo", "-pix_fmt", "gray", "-" });
    QVERIFY(decode.waitForFinished(120000));
    const QByteArray grey = decode.readAllStandardOutput();
    const int width = 480;
    const int rows = 8;
    // One byte for each grey pixel, so a frame has 480 * 270 = 129600 bytes.
    const int frameBytes = width * 270;
    // Must come before the loop, which steps through the buffer with bare pointers and would read
    // past its end if frames were missing.
    QCOMPARE(grey.size(), frames * frameBytes);
    for (int k = 0; k < frames; ++k) {
        // This readVitc() takes pixels and returns the single bits. The one called above with a
        // path runs FFmpeg's reader and returns timecode text. Here it is given the top eight rows
        // of frame k.
        const VitcRead read
            = readVitc(reinterpret_cast<const uint8_t*>(grey.constData()) + k * frameBytes, width, rows);
        QCOMPARE(int(read.status), int(VitcRead::Status::Good));
        // An odd frame label is the second of its pair: 47 is marked, 48 is not.
        const bool second = labels[k].mid(9).toInt() % 2 == 1;
        QCOMPARE(bool(read.bits[size_t(markBit)]), second);
        // The position that the other rates use must stay clear, which shows that the mark was not
        // written in both places.
        QCOMPARE(bool(read.bits[size_t(markBit == 75 ? 35 : 75)]), false);
    }
}

// The column read tells whether FFmpeg's reader is expected to find the timecode. The last row
// expects it to fail, so that test passes when nothing is found.
void TestVitcRenderer::broadcastCells_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("read");
    QTest::newRow("broadcast 720x486") << "broadcast"
                                       << "720"
                                       << "486" << true;
    QTest::newRow("broadcast 1440x1080") << "broadcast"
                                         << "1440"
                                         << "1080" << true;
    QTest::newRow("broadcast 1920x1080") << "broadcast"
                                         << "1920"
                                         << "1080" << true;
    QTest::newRow("broadcast 3840x2160") << "broadcast"
                                         << "3840"
                                         << "2160" << true;
    // Why the setting exists: readvitc finds no line of 8 px cells.
    QTest::newRow("fit 720x486") << "fit"
                                 << "720"
                                 << "486" << false;
}

// FFmpeg's reader, scanning the whole picture, reads every frame's timecode; the user bits
// 1A2B3C4D put a different value in each binary group.
void TestVitcRenderer::broadcastCells()
{
    QFETCH(QString, cell);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, read);
    prefs_->setText(SettingKey::vitcCell, cell);
    prefs_->setText(SettingKey::Hsize, width);
    prefs_->setText(SettingKey::Vsize, height);
    // The eight frames cross a dropped minute: ;26 to ;29, then 00:01:00;02 to ;05.
    const Ltc_clip made = clip("29.97d", "00:00:59;26", 8, "1A2B3C4D");

    const Outcome outcome = render({ made });
    QVERIFY2(outcome.allMade, qPrintable(feedback_.warnings.join('\n')));
    const QStringList found = readVitc(moviePath(made.barename), "readvitc=scan_max=-1");
    // Where no line can be read the reader should answer "none" for each of the eight frames. The
    // repeated text ends with a comma, so without SkipEmptyParts the list would have a ninth,
    // empty entry.
    QCOMPARE(found,
        read ? expectedTimecodes("29.97d", "00:00:59;26", 8)
             : QString("none,").repeated(8).split(',', Qt::SkipEmptyParts));
}

// The rows last 0.4 s and 0.5005 s. The second shows whether the exact rate 30000/1001 is used for
// both streams, since at 30 fps it would last 0.5 s.
void TestVitcRenderer::soundTrack_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("frames");
    QTest::newRow("25") << "25" << 10;
    QTest::newRow("29.97d") << "29.97d" << 15;
}

void TestVitcRenderer::soundTrack()
{
    QFETCH(QString, rate);
    QFETCH(int, frames);
    // Must be set before render(), which copies placed_ into the request.
    placed_.ltcSoundTrack = true;
    const Ltc_clip made = clip(rate, "01:00:00:00", frames);
    // The WAV has the movie's base name and lies in the same folder. It has to exist before the
    // render starts, since FFmpeg opens it as its second input.
    writeSoundTrack(dest_ + "/" + made.barename + ".wav", rate, frames);

    const Outcome outcome = render({ made });
    QVERIFY2(outcome.allMade, qPrintable(feedback_.warnings.join('\n')));
    const QJsonObject probed = probe(moviePath(made.barename));
    const QJsonObject audio = stream(probed, "audio");
    QCOMPARE(audio["codec_name"].toString(), QString("pcm_s16le"));
    const double pictureSeconds = frames / rateValue(rateArgument(rate));
    // One millisecond is 48 samples, far less than one frame, so a sound track that is a frame too
    // long or too short fails.
    QVERIFY2(qAbs(audio["duration"].toString().toDouble() - pictureSeconds) < 0.001,
        qPrintable(audio["duration"].toString()));
    QVERIFY(qAbs(stream(probed, "video")["duration"].toString().toDouble() - pictureSeconds) < 0.001);
}

// The clip of the worked example: its argument list, its messages and its frames; while
// FFmpeg runs, the temporary folder holds nothing of ours.
void TestVitcRenderer::workedExample()
{
    // Puts the recorder in front of FFmpeg, so that the argument list can be read from run0
    // afterwards.
    useRecordingFFmpeg();
    placed_.ltcSoundTrack = true;
    const Ltc_clip example = clipOf("25", "10:00:00:00", "00:00:10:00", "00000000");
    // The name is made of rate, in and out. The out point is the label after the last frame: 10
    // seconds from 10:00:00:00 end before 10:00:10:00, which is 250 frames.
    QCOMPARE(example.barename, QString("25_10000000_10001000"));
    writeSoundTrack(dest_ + "/25_10000000_10001000.wav", "25", 250);

    const Outcome outcome = render({ example });
    QVERIFY2(outcome.allMade, qPrintable(feedback_.warnings.join('\n')));

    const QString D = dest_;
    // The full list in order, with the final path where FFmpeg really gets a temporary one. Order
    // matters to FFmpeg: options before an -i describe that input, and those after the last -i
    // describe the movie.
    const QStringList expected { "-hide_banner", "-threads", "0", "-f", "rawvideo", "-pix_fmt", "gray", "-s",
        "480x270", "-r", "25/1", "-i", "pipe:0", "-i", D + "/25_10000000_10001000.wav", "-c:a", "copy",
        "-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "fast", "-timecode", "10:00:00:00",
        D + "/25_10000000_10001000.mov", "-y" };
    QStringList arguments = lines(root_->filePath("record/run0/args"));
    // Guards the index below, as lines() returns an empty list when the recorder did not run.
    QVERIFY(arguments.size() > 2);
    QVERIFY2(isTemporaryBeside(arguments[arguments.size() - 2], moviePath(example.barename)),
        qPrintable(arguments[arguments.size() - 2]));
    // The temporary name differs from run to run, so once its form has been checked it is replaced
    // and the whole list can be compared at once.
    arguments[arguments.size() - 2] = moviePath(example.barename);
    QCOMPARE(arguments, expected);
    QCOMPARE(lines(root_->filePath("record/run0/folder")), QStringList());

    // 250 frames end at 10:00:09:24, so 10:00:10:00 is not part of the clip and gives no third
    // line.
    QCOMPARE(feedback_.statuses.filter("rendering @ "),
        (QStringList { "rendering @ 10:00:00:00", "rendering @ 10:00:05:00" }));
    // Accepts "Rendering " followed by words that each contain time or speed. The capital R keeps
    // these lines apart from the "rendering @" ones, as the filters are case-sensitive.
    static const QRegularExpression progress("^Rendering ( \\S*(time|speed)\\S*)*$");
    for (const QString& status : feedback_.statuses.filter(QRegularExpression("^Rendering")))
        QVERIFY2(progress.match(status).hasMatch(), qPrintable(status));
    QCOMPARE(readVitc(moviePath(example.barename)), expectedTimecodes("25", "10:00:00:00", 250));
}

// One movie per clip, one run after another, and "all done" once, after the last.
void TestVitcRenderer::clipsOneAfterAnother()
{
    useRecordingFFmpeg();
    // The first clip covers 00:00:03:00 to 00:00:05:24, so it passes one five-second mark,
    // 00:00:05:00. The last has a name of its own, which becomes the movie's name.
    const ClipList clips { clip("25", "00:00:03:00", 75, "00000000"), clip("29.97d", "01:00:00;00", 5),
        clip("25", "10:00:00:00", 4, "ABCDEF01", "A001") };

    const Outcome outcome = render(clips);
    QVERIFY2(outcome.allMade, qPrintable(feedback_.warnings.join('\n')));
    // The start message comes once for each clip, while "all done" belongs to the whole queue.
    QCOMPARE(feedback_.statuses.count("start rendering VITC"), 3);
    QCOMPARE(feedback_.statuses.count("all done"), 1);
    QCOMPARE(feedback_.statuses.last(), QString("all done"));
    QCOMPARE(feedback_.statuses.filter("rendering @ ").first(), QString("rendering @ 00:00:05:00"));

    const int framesPerClip[] = { 75, 5, 4 };
    for (int run = 0; run < 3; ++run) {
        const QString record = root_->filePath(QString("record/run%1/").arg(run));
        const QStringList arguments = lines(record + "args");
        // Run number and clip number agree, which proves that the movies were made in list order.
        QVERIFY2(isTemporaryBeside(arguments.at(arguments.size() - 2), moviePath(clips.at(run).barename)),
            qPrintable(arguments.at(arguments.size() - 2)));
        QCOMPARE(readVitc(moviePath(clips.at(run).barename)).size(), framesPerClip[run]);
    }
    QVERIFY(QFileInfo::exists(moviePath("A001")));
    // Three clips must not start FFmpeg a fourth time.
    QVERIFY(!QFileInfo::exists(root_->filePath("record/run3")));
}

void TestVitcRenderer::progressEveryFiveSecondsOfTimecode_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("tcin");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QStringList>("marks");
    // The 380 frames reach 00:01:10;21. The label 00:01:00;00 does not exist, so that mark is
    // skipped and not moved to ;02.
    QTest::newRow("29.97d: minute 1 has no frame 00")
        << "29.97d"
        << "00:00:58;00" << 380 << QStringList { "rendering @ 00:01:05;00", "rendering @ 00:01:10;00" };
    // The labels 00 and 01 share pair number 00 in the VITC. A test on the pair number would
    // report each mark twice; the full-rate label gives it once. The 350 frames end at
    // 00:01:05:49.
    QTest::newRow("50: frame 00, not the second of its pair")
        << "50"
        << "00:00:59:00" << 350 << QStringList { "rendering @ 00:01:00:00", "rendering @ 00:01:05:00" };
    // The 168 frames end at 00:00:00:23, so the mark at midnight is reached and the one at
    // 00:00:05:00 is not.
    QTest::newRow("over midnight") << "24"
                                   << "23:59:54:00" << 7 * 24
                                   << QStringList { "rendering @ 23:59:55:00", "rendering @ 00:00:00:00" };
}

// A status line for the frames at seconds 0, 5, 10, ... of the label, frames 00: those that
// exist at the rate.
void TestVitcRenderer::progressEveryFiveSecondsOfTimecode()
{
    QFETCH(QString, rate);
    QFETCH(QString, tcin);
    QFETCH(int, frames);
    QFETCH(QStringList, marks);
    const Outcome outcome = render({ clip(rate, tcin, frames) });
    QVERIFY2(outcome.allMade, qPrintable(feedback_.warnings.join('\n')));
    // Compares the complete list, so an extra, missing or repeated mark fails as well.
    QCOMPARE(feedback_.statuses.filter("rendering @ "), marks);
}

// The frames of every clip in list order (a frame that two clips share comes twice), one
// run, one movie named after the first clip, starting at its timecode.
void TestVitcRenderer::allInOne()
{
    useRecordingFFmpeg();
    // Set before render(), because movieJobs() decides from the request whether the clips share
    // one movie.
    placed_.allInOne = true;
    // The first clip has the labels 00 to 04 and the second 03 to 06, so 03 and 04 appear in both
    // and must be written twice. The different user bits do not split the movie.
    const ClipList clips { clip("25", "10:00:00:00", 5, "00000000", "day"),
        clip("25", "10:00:00:03", 4, "00000000"), clip("25", "11:00:00:00", 3, "FFFFFFFF") };

    const Outcome outcome = render(clips);
    QVERIFY2(outcome.allMade, qPrintable(feedback_.warnings.join('\n')));
    QVERIFY(!QFileInfo::exists(root_->filePath("record/run1")));
    const QStringList arguments = lines(root_->filePath("record/run0/args"));
    // If the option were absent, indexOf() would give -1 and this would compare the first
    // argument, which fails without an index out of range.
    QCOMPARE(arguments.at(arguments.indexOf("-timecode") + 1), QString("10:00:00:00"));
    // The start message still comes once per clip, though there is one FFmpeg run.
    QCOMPARE(feedback_.statuses.count("start rendering VITC"), 3);

    const QJsonObject probed = probe(moviePath("day"));
    // 5 + 4 + 3 frames, the shared ones counted twice.
    QCOMPARE(stream(probed, "video")["nb_read_frames"].toString().toInt(), 12);
    QCOMPARE(movieTimecode(probed), QString("10:00:00:00"));
    QCOMPARE(readVitc(moviePath("day")),
        expectedTimecodes("25", "10:00:00:00", 5) + expectedTimecodes("25", "10:00:00:03", 4)
            + expectedTimecodes("25", "11:00:00:00", 3));
}

void TestVitcRenderer::losslessFramesArePainterFrames_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("allinone");
    QTest::newRow("PNG, 480x270") << "PNG"
                                  << "25"
                                  << "480"
                                  << "270" << false;
    QTest::newRow("RLE, 720x486 at 29.97d") << "RLE"
                                            << "29.97d"
                                            << "720"
                                            << "486" << false;
    // The height is odd, so the movie has one row less than the setting says. The width of 250
    // also gives rows that QImage pads, which rgb24() has to handle.
    QTest::newRow("PNG, odd 250x99 made 250x98, all in one") << "PNG"
                                                             << "24"
                                                             << "250"
                                                             << "99" << true;
}

// The lossless codecs give back the painter's pictures, pixel for pixel, frame by frame.
void TestVitcRenderer::losslessFramesArePainterFrames()
{
    QFETCH(QString, codec);
    QFETCH(QString, rate);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, allinone);
    prefs_->setText(SettingKey::codec, codec);
    prefs_->setText(SettingKey::Hsize, width);
    prefs_->setText(SettingKey::Vsize, height);
    placed_.allInOne = allinone;
    // In the 29.97d row the twelve frames are ;25 to ;29 and then 00:01:00;02 to ;08. The name
    // fixes the movie path for both the single and the all-in-one rows.
    ClipList clips { clip(rate, rate == "29.97d" ? "00:00:59;25" : "10:00:00:00", 12, "1234ABCD", "first") };
    if (allinone)
        clips << clip(rate, "23:59:59:22", 5, "FEDCBA98");

    const Outcome outcome = render(clips);
    QVERIFY2(outcome.allMade, qPrintable(feedback_.warnings.join('\n')));
    // A painter made from the same settings gives the expected pictures without going through
    // FFmpeg.
    const auto painter = framePainter(*prefs_);
    // The message may be evaluated even when the check holds, so error() is asked for just when
    // there is no painter.
    QVERIFY2(painter, qPrintable(painter ? QString() : painter.error()));
    QList<QByteArray> expected;
    // Rebuilds the order of the movie: clip after clip, and within a clip one picture for each
    // label. The duration text is turned back into a frame count at the clip's own rate.
    for (const Ltc_clip& made : clips)
        for (const QString& tc : expectedTimecodes(made.sys, made.tcin,
                 int(Timecode(made.sys.toStdString(), made.dur.toStdString()).frame_number())))
            expected << rgb24(painter->paint(lineOf(tc, made.ub), tc, made.ub));
    // Uses the size the painter settled on, not the one in the row. For 250x99 a frame has 250 *
    // 98 * 3 = 73500 bytes; cutting at 99 rows would shift all frames after the first.
    const QList<QByteArray> decoded
        = decodedFrames(moviePath("first"), painter->settings().width, painter->settings().height);
    // Also keeps the index in the loop below within the decoded list.
    QCOMPARE(decoded.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(decoded.at(i) == expected.at(i), qPrintable(QString("frame %1 differs").arg(i)));
}

// The path goes to FFmpeg as one argument, quotes and spaces and all.
void TestVitcRenderer::quoteInMoviePath()
{
    // moviePath() and rendererFor() both read dest_, so changing it here moves the whole test to
    // the new folder.
    dest_ = root_->filePath("it's \"here\"");
    QDir().mkpath(dest_);
    const Ltc_clip made = clip("25", "10:00:00:00", 3);

    const Outcome outcome = render({ made });
    QVERIFY2(outcome.allMade, qPrintable(feedback_.warnings.join('\n')));
    QCOMPARE(readVitc(moviePath(made.barename)), expectedTimecodes("25", "10:00:00:00", 3));
}

// The first row sets a valid codec, so that the empty list is the one reason left to refuse.
void TestVitcRenderer::refusals_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("clips");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty list") << "codec"
                                << "H264" << 0 << "No clips to process";
    QTest::newRow("unknown codec") << "codec"
                                   << "DNxHD" << 1
                                   << "Unknown codec \"DNxHD\": choose PNG, RLE, ProRes LT or H264.";
    QTest::newRow("empty H size") << "Hsize"
                                  << "" << 1
                                  << "H size must be a whole number of at least 90 pixels, not \"\".";
    QTest::newRow("zero V size") << "Vsize"
                                 << "0" << 1
                                 << "V size must be a whole number of at least 2 pixels, not \"0\".";
    QTest::newRow("20000 wide") << "Hsize"
                                << "20000" << 1
                                << "H size must be a whole number of at most 8192 pixels, not \"20000\".";
}

// Refused before anything is painted: a message, no movie, no end signal.
void TestVitcRenderer::refusals()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, clips);
    QFETCH(QString, message);
    // Turns the name from the table into the key that setText() takes. The result is used
    // unchecked, so the names in the rows must exist in the schema.
    prefs_->setText(settings_schema::find(key)->key, value);
    ClipList list;
    if (clips)
        list << clip("25", "10:00:00:00", 3);

    const std::unique_ptr<VitcRenderer> renderer = rendererFor(list);
    // Settings that do not fit can stop rendererFor(), which then returns null. An empty list does
    // not, so there the renderer exists and start() has to refuse. Both ways must leave exactly
    // one message.
    if (renderer) {
        QSignalSpy finished(renderer.get(), &VitcRenderer::finished);
        QVERIFY(!start(*renderer));
        // Waits a little for a signal that must not come. Someone who waits for finished after a
        // refusal would wait in vain.
        QVERIFY(!finished.wait(200));
    }
    QCOMPARE(feedback_.warnings, QStringList { message });
    QVERIFY(feedback_.statuses.isEmpty());
    QCOMPARE(QDir(dest_).entryList(QDir::Files), QStringList());
}

// FFmpeg may still read the first render's LTC files: the second is refused until the first
// has ended.
void TestVitcRenderer::secondRenderWaits()
{
    // Stays alive to the end of the test, because destroying a renderer stops its encode.
    const std::unique_ptr<VitcRenderer> first = rendererFor({ clip("25", "10:00:00:00", 25) });
    QSignalSpy finished(first.get(), &VitcRenderer::finished);
    QVERIFY(start(*first));
    QVERIFY(VitcRenderer::busy());

    // Making a second renderer is allowed while the first runs; start() is where it is refused.
    const std::unique_ptr<VitcRenderer> second = rendererFor({ clip("25", "11:00:00:00", 3) });
    QVERIFY(!start(*second));
    QCOMPARE(feedback_.warnings,
        QStringList { "A video render is still running. Wait for \"all done\" before you render again." });
    QVERIFY(finished.wait(120000));
    QVERIFY(finished.first().at(0).toBool());
    // By the time finished has been delivered the next render may start.
    QVERIFY(!VitcRenderer::busy());
    // The refused render was not put in a queue: nothing of it appears after the first has ended.
    QVERIFY(!QFileInfo::exists(moviePath(clip("25", "11:00:00:00", 3).barename)));
}

// The message names the program's path; no later clip is tried.
void TestVitcRenderer::wrongFFmpegPath()
{
    const QString wrong = root_->filePath("no/such/ffmpeg");
    prefs_->setText(SettingKey::FFmpeg, wrong);
    const ClipList clips { clip("25", "10:00:00:00", 3), clip("25", "11:00:00:00", 3) };

    const Outcome outcome = render(clips);
    // start() succeeds even with a wrong path. That FFmpeg cannot be launched comes out later,
    // through finished.
    QVERIFY(outcome.started);
    QVERIFY(!outcome.allMade);
    // Both movies are listed as not made, although the single start message below shows that the
    // second clip was not tried.
    QCOMPARE(outcome.failedMovies,
        (QStringList { moviePath(clips.at(0).barename), moviePath(clips.at(1).barename) }));
    QCOMPARE(feedback_.warnings.size(), 1);
    QVERIFY2(feedback_.warnings.first().contains("FFmpeg could not be started from \"" + wrong + "\""),
        qPrintable(feedback_.warnings.first()));
    QCOMPARE(feedback_.statuses.count("start rendering VITC"), 1);
    QVERIFY(!feedback_.statuses.contains("all done"));
}

// A movie FFmpeg could not write is reported; the next clip is still made.
void TestVitcRenderer::failedMovieDoesNotStopQueue()
{
    // The name contains a folder that does not exist under dest_, so FFmpeg cannot create the
    // file, while the second clip is written to dest_ itself.
    const ClipList clips { clip("25", "10:00:00:00", 3, "00000000", "missing/first"),
        clip("25", "11:00:00:00", 3, "00000000", "second") };

    const Outcome outcome = render(clips);
    QVERIFY(!outcome.allMade);
    QCOMPARE(outcome.failedMovies, QStringList { moviePath("missing/first") });
    // The status line gives the path and the system's reason, and it appears once.
    QCOMPARE(feedback_.statuses
                 .filter(moviePath("missing/first")
                     + " failed: the movie cannot be written: No such file or directory")
                 .size(),
        1);
    QVERIFY(!feedback_.statuses.contains("all done"));
    QCOMPARE(feedback_.statuses.last(), QString("done, 1 of 2 movies not made"));
    QCOMPARE(feedback_.warnings.size(), 1);
    QVERIFY2(
        feedback_.warnings.first().startsWith("These movies were not made:\n" + moviePath("missing/first")),
        qPrintable(feedback_.warnings.first()));
    // The second movie is checked frame by frame, so the failure before it has left no trace in
    // its pictures.
    QCOMPARE(readVitc(moviePath("second")), expectedTimecodes("25", "11:00:00:00", 3));
}

// Each row is the body of a script that stands in for FFmpeg, with the start of the reason the
// renderer must give. The scripts echo to standard output, so what FFmpeg said has to be collected
// from there too.
void TestVitcRenderer::ffmpegFails_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("reason");
    // 129600 bytes are one grey frame of 480x270. The script then stops reading and ends with an
    // error status.
    QTest::newRow("fails after one frame")
        << QByteArray(
               "head -c 129600 >/dev/null\necho 'Error writing frame: No space left on device'\nexit 1\n")
        << "FFmpeg ended with status 1: Error writing frame: No space left on device";
    // 400000 bytes are three frames and part of a fourth. The shell kills itself, so there is a
    // signal and no exit status, and a file is left that must not pass for a movie.
    QTest::newRow("killed mid-stream, a partial movie left")
        << QByteArray("head -c 400000 >/dev/null\necho partial > \"$movie\"\nkill -9 $$\n")
        << "FFmpeg stopped abnormally: FFmpeg said nothing";
    // The system ends a process that writes past the file size limit with a signal. What FFmpeg
    // has said by then varies, so the expected reason stops at the colon.
    QTest::newRow("disk full: the real FFmpeg past a file size limit")
        << QByteArray("ulimit -f 40\nexec \"$PW_REAL_FFMPEG\" \"$@\"\n") << "FFmpeg stopped abnormally: ";
    // Status 0 alone does not count as success, because the frames were not taken.
    QTest::newRow("ends at once with status 0, no movie")
        << QByteArray("exit 0\n") << "FFmpeg ended before it took every frame: ";
    // All frames are read and the status is 0, so the size of the file is what gives the failure
    // away.
    QTest::newRow("takes every frame, leaves an empty movie") << QByteArray(
        "cat >/dev/null\n: > \"$movie\"\n") << "FFmpeg made an empty movie: FFmpeg said nothing";
    // Here the real FFmpeg makes a complete movie and ends well, yet the printed line alone makes
    // the render count as failed and the movie is removed.
    QTest::newRow("says it left out the timecode")
        << QByteArray("echo '[mov @ 0x1] Drop frame is only allowed with multiples of 30000/1001 FPS'\n"
                      "exec \"$PW_REAL_FFMPEG\" \"$@\"\n")
        << "FFmpeg left out the start timecode: [mov @ 0x1] Drop frame is only allowed with multiples of "
           "30000/1001 FPS";
}

// A movie FFmpeg did not make is reported as not made, with what FFmpeg said, whatever became
// of the frames still on their way; no half movie stays behind, and the next clip is made.
void TestVitcRenderer::ffmpegFails()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, reason);
    prefs_->setText(SettingKey::codec, "PNG");
    prefs_->setText(SettingKey::FFmpeg, writeScript(root_->filePath("ffmpeg"), script));
    // 250 frames of 129600 bytes are 32.4 MB, far more than a pipe holds, so a script that ends
    // early does so while frames are still waiting to be written.
    const Ltc_clip failing = clip("25", "10:00:00:00", 250, "00000000", "failing");

    const Outcome outcome = render({ failing });
    QVERIFY(outcome.started);
    QVERIFY(!outcome.allMade);
    QCOMPARE(outcome.failedMovies, QStringList { moviePath("failing") });
    QVERIFY(!QFileInfo::exists(moviePath("failing")));
    // The temporary name starts with a dot, so without QDir::Hidden a half movie left behind would
    // not be listed.
    QCOMPARE(QDir(dest_).entryList(QDir::Files | QDir::Hidden).filter(".mov"), QStringList());
    // value(0) gives an empty string when no such status came, so the check below fails in the
    // normal way.
    const QString failed = feedback_.statuses.filter(moviePath("failing") + " failed: ").value(0);
    QVERIFY2(failed.startsWith(moviePath("failing") + " failed: " + reason), qPrintable(failed));
    QCOMPARE(feedback_.statuses.last(), QString("done, 1 of 1 movies not made"));
}

// FFmpeg never ran, so the movie of an earlier render at the same path is not touched.
void TestVitcRenderer::earlierMovieStaysWhenFFmpegNeverStarts()
{
    prefs_->setText(SettingKey::FFmpeg, root_->filePath("no/such/ffmpeg"));
    const Ltc_clip made = clip("25", "10:00:00:00", 3, "00000000", "earlier");
    QFile earlier(moviePath("earlier"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    // Sixteen bytes, the size compared at the end.
    earlier.write("an earlier movie");
    // Closing writes the buffered text to disk before the render begins.
    earlier.close();

    const Outcome outcome = render({ made });
    QVERIFY(!outcome.allMade);
    QCOMPARE(QFileInfo(moviePath("earlier")).size(), qint64(16));
}

// Closing the program mid-encode: FFmpeg is stopped and its half movie goes with it. Until
// then the movie grows under a temporary name; its own name never shows a half movie.
void TestVitcRenderer::closingStopsTheEncode()
{
    prefs_->setText(SettingKey::codec, "PNG");
    // 15000 frames, ten minutes of picture, so that the encode is still running when the renderer
    // is destroyed below.
    const Ltc_clip long_ = clip("25", "10:00:00:00", 25 * 600, "00000000", "long");
    std::unique_ptr<VitcRenderer> renderer = rendererFor({ long_ });
    QVERIFY(start(*renderer));
    // Gives the size of the single temporary movie, and 0 while there is none or more than one, so
    // the wait below also requires that exactly one exists.
    const auto temporary = [this] {
        const QStringList names = QDir(dest_).entryList({ ".long.pw-*.mov" }, QDir::Files | QDir::Hidden);
        return names.size() == 1 ? QFileInfo(QDir(dest_).filePath(names.first())).size() : qint64(0);
    };
    // Polls while the event loop runs, which the renderer needs to feed FFmpeg. A size above 0
    // proves that the encode has really begun to write.
    QTRY_VERIFY_WITH_TIMEOUT(temporary() > 0, 60000);
    QVERIFY(!QFileInfo::exists(moviePath("long")));
    // The checks that follow do not wait, so the destructor must have stopped FFmpeg, removed the
    // temporary file and cleared busy() before it returns.
    renderer.reset();
    QVERIFY(!VitcRenderer::busy());
    QVERIFY(!QFileInfo::exists(moviePath("long")));
    QCOMPARE(QDir(dest_).entryList(QDir::Files | QDir::Hidden).filter(".mov"), QStringList());
}

// Supplies main() with the application object and event loop that QProcess and the signal spies
// rely on. The .moc include after it is needed because a class with Q_OBJECT is defined in this
// .cpp.
QTEST_MAIN(TestVitcRenderer)
#include "tst_vitc_renderer.moc"
