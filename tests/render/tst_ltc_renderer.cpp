/*
 * Renders short clip lists to wave files through LtcRenderer and checks the results from outside:
 * decodeLtcFile turns the samples back into frames, readWavInfo reads the header, and feedback_
 * collects the messages. init gives each test row a new folder, settings and feedback; cleanup
 * unmounts a disk that a test put inside that folder. Tests either call render or, when they need
 * the renderer itself or another folder, build it and pass the result to reported. allInOne_ is
 * shared with the running renderer, so a test can change it midway.
 */
#include "ltc/broadcast_wave.h"
#include "ltc/waveform.h"
#include "ltc_decode.h"
#include "prefs/prefs.h"
#include "recording_feedback.h"
#include "render/ltc_run.h"
#include "sandbox_platform.h"
#include "test_clips.h"
#include "timecode/timecode.h"
#include "wav_reader.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

LtcRate ltcRateOf(const QString& rate)
{
    return ltcRate(*frame_rates::find(rate.toStdString()));
}

// Gives the decoder an expected frame length in whole samples. At 25 the sum is 48048000 / 25000 =
// 1921, one more than the exact 1920. Near is enough: allInOneMixedRates reads 25 and 30 from one
// file with the single value 1920.
int samplesPerFrame(const QString& rate)
{
    return 48000 * 1001 / int(1000 * ltcRateOf(rate).fps);
}

// The decoded frames of a file must be the clip's frames, each with its text, user bits and flag.
void verifyDecodes(const QString& path, const Ltc_clip& clip)
{
    const std::string rate = clip.sys.toStdString();
    const int64_t first = Timecode(rate, clip.tcin.toStdString()).frame_number();
    // The duration is read as a timecode of its own, so its frame number is the clip's length:
    // 00:00:05:00 at 25 gives 125.
    const int64_t count = Timecode(rate, clip.dur.toStdString()).frame_number();
    const std::vector<DecodedFrame> frames = decodeLtcFile(path, samplesPerFrame(clip.sys));
    // Compared before the loop, which indexes frames up to count: on a mismatch QCOMPARE returns
    // from this helper, so no index runs past the end. The calling test goes on, but is already
    // marked as failed.
    QCOMPARE(int64_t(frames.size()), count);
    for (int64_t i = 0; i < count; ++i) {
        const DecodedFrame& frame = frames[size_t(i)];
        // Across midnight first + i passes the last frame of the day (2159999 at 25), and the
        // label has to start over at 00:00:00:00.
        QCOMPARE(frame.timecode, QString::fromStdString(Timecode(rate, first + i).text()));
        QCOMPARE(frame.userBits, reversedUserBits(clip.ub));
        QCOMPARE(frame.dropFrame, clip.sys == "29.97d");
    }
}

// Mounting normally needs root rights. execute gives the exit code, or a negative number when the
// program cannot be started, so 0 alone means mounted; the callers skip their test otherwise.
bool mountTmpfs(const QString& folder, const QString& options)
{
    return QProcess::execute("mount", { "-t", "tmpfs", "-o", options, "tmpfs", folder }) == 0;
}

} // namespace

class TestLtcRenderer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void decodes_data();
    void decodes();
    void oneHourAt25();
    void progressMessages_data();
    void progressMessages();
    void oneFilePerClip();
    void allInOne();
    void allInOneMixedRates();
    void sameNameReplaces();
    void settingsReadPerClip();
    void stopKeepsFinishedFiles_data();
    void stopKeepsFinishedFiles();
    void plannedLayout_data();
    void plannedLayout();
    void unwritableFolder_data();
    void unwritableFolder();
    void fullDisk_data();
    void fullDisk();

private:
    bool render(const ClipList& clips);
    // As the render command does: each reason of a run that failed becomes a message.
    bool reported(const Expected<void, QStringList>& run);
    QString wavPath(const QString& name) const { return dir_->filePath(name + ".wav"); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Prefs> prefs_;
    // The renderer sees later changes to this: settingsReadPerClip sets it during a run, and the
    // third clip then joins the second one's file.
    bool allInOne_ = false;
    RecordingFeedback feedback_;
    // The folder under dir_ that has a tmpfs on it, or empty. Set only once mount has succeeded,
    // so cleanup does not try to unmount a plain folder.
    QString mounted_;
};

void TestLtcRenderer::init()
{
    allInOne_ = false;
    dir_ = std::make_unique<QTemporaryDir>();
    prefs_ = std::make_unique<Prefs>(injectedPlatform("Linux", dir_->path()));
    // Also drops a duringStatus hook from an earlier row. Such a hook can hold references to that
    // row's local variables, which no longer exist.
    feedback_ = RecordingFeedback();
}

// Runs after a failed row as well, so the disk goes even when a check ends the test early. It has
// to be unmounted before init replaces dir_, as a folder cannot be deleted while something is
// mounted in it.
void TestLtcRenderer::cleanup()
{
    if (!mounted_.isEmpty())
        QProcess::execute("umount", { mounted_ });
    mounted_.clear();
}

bool TestLtcRenderer::render(const ClipList& clips)
{
    return reported(LtcRenderer(clips, *prefs_, dir_->path(), allInOne_, feedback_).run());
}

// A stopped run has no value either, but brings no reasons: it gives false without a warning,
// which stopKeepsFinishedFiles relies on.
bool TestLtcRenderer::reported(const Expected<void, QStringList>& run)
{
    if (!run)
        for (const QString& reason : run.error())
            feedback_.warnuser(reason);
    return run.has_value();
}

void TestLtcRenderer::decodes_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("tcin");
    QTest::addColumn<QString>("dur");
    QTest::newRow("23.976") << "23.976"
                            << "10:00:00:00"
                            << "00:00:05:00";
    QTest::newRow("24") << "24"
                        << "01:02:03:04"
                        << "00:00:05:00";
    QTest::newRow("25") << "25"
                        << "10:00:00:00"
                        << "00:00:05:00";
    // The non-drop counterpart of the next row: it passes 13:46:00:00 with no label left out.
    QTest::newRow("29.97") << "29.97"
                           << "13:45:50:10"
                           << "00:00:15:00";
    // 00:00:59;29 is followed by 00:01:00;02. Labels are skipped, not frames, so the 10 s still
    // hold 300 words.
    QTest::newRow("29.97d across a dropped-label minute") << "29.97d"
                                                          << "00:00:55;00"
                                                          << "00:00:10;00";
    // Drop-frame counting skips no labels in a minute divisible by ten: 00:09:59;29 is followed by
    // 00:10:00;00.
    QTest::newRow("29.97d across the tenth minute") << "29.97d"
                                                    << "00:09:58;00"
                                                    << "00:00:05;00";
    QTest::newRow("30") << "30"
                        << "23:00:00:00"
                        << "00:00:05:00";
    QTest::newRow("25 across midnight") << "25"
                                        << "23:59:58:00"
                                        << "00:00:04:00";
    QTest::newRow("29.97d across midnight") << "29.97d"
                                            << "23:59:58;00"
                                            << "00:00:04;00";
}

void TestLtcRenderer::decodes()
{
    QFETCH(QString, rate);
    QFETCH(QString, tcin);
    QFETCH(QString, dur);
    const Ltc_clip clip = clipOf(rate, tcin, dur);
    QVERIFY(render({ clip }));
    QVERIFY(feedback_.warnings.isEmpty());
    const QString path = wavPath(clip.barename);
    verifyDecodes(path, clip);
    const WavInfo info = readWavInfo(path);
    const std::string r = rate.toStdString();
    QCOMPARE(info.timeReference, Timecode(r, tcin.toStdString()).sam());
    QCOMPARE(info.dataSize,
        clipSampleBytes(ltcRateOf(rate), Timecode(r, tcin.toStdString()).frame_number(),
            Timecode(r, dur.toStdString()).frame_number()));
    // Everything besides the samples takes 654 bytes, so a stray or missing byte shows here.
    QCOMPARE(qint64(info.dataSize), info.fileSize - 654);
    QCOMPARE(feedback_.statuses.last(), path + " is done");
}

// The worked example: one hour from 10:00:00:00 at 25.
void TestLtcRenderer::oneHourAt25()
{
    const Ltc_clip clip = clipOf("25", "10:00:00:00", "01:00:00:00", "00000000");
    QCOMPARE(clip.barename, QStringLiteral("25_10000000_11000000"));
    QVERIFY(render({ clip }));
    const QString path = wavPath(clip.barename);
    const WavInfo info = readWavInfo(path);
    // 90000 frames of 3840 bytes are 345600000, plus 654. The RIFF size leaves out the first 8
    // bytes of the file: 345600646.
    QCOMPARE(info.fileSize, 345600654);
    QCOMPARE(info.riffSize32, 345600646u);
    QCOMPARE(info.dataSize32, 345600000u);
    // 36000 s x 48000 samples, plus 1: the reference of midnight is 1, not 0.
    QCOMPARE(info.timeReference, 1728000001);
    // 100 percentages, 0 to 99, and the closing "is done"; no message says 100%.
    QCOMPARE(feedback_.statuses.size(), 101);
    QCOMPARE(feedback_.statuses.first(), path + ": 0% done");
    QCOMPARE(feedback_.statuses.at(99), path + ": 99% done");
}

// The number in a message counts steps of count / 100 frames, rounded down. 150 / 100 = 1 gives
// 150 messages, 0 to 149; 250 / 100 = 2 gives 125; the hour in oneHourAt25 steps by 900 and gives
// 100. A clip of 100 frames gets none, so a test that waits for a percentage needs a longer one.
void TestLtcRenderer::progressMessages_data()
{
    QTest::addColumn<QString>("tcin");
    QTest::addColumn<QString>("dur");
    QTest::addColumn<int>("percentages");
    QTest::newRow("100 frames: none") << "00:00:00:00"
                                      << "00:00:04:00" << 0;
    QTest::newRow("150 frames: step 1, 0 to 149") << "00:00:00:00"
                                                  << "00:00:06:00" << 150;
    QTest::newRow("from frame 1, 250 frames: step 2, 0 to 124") << "00:00:00:01"
                                                                << "00:00:10:00" << 125;
}

void TestLtcRenderer::progressMessages()
{
    QFETCH(QString, tcin);
    QFETCH(QString, dur);
    QFETCH(int, percentages);
    const Ltc_clip clip = clipOf("25", tcin, dur);
    QVERIFY(render({ clip }));
    const QString path = wavPath(clip.barename);
    QStringList expected;
    for (int n = 0; n < percentages; ++n)
        expected << path + ": " + QString::number(n) + "% done";
    expected << path + " is done";
    // Comparing the whole list also rules out extra, repeated or reordered messages.
    QCOMPARE(feedback_.statuses, expected);
}

// The clips differ in rate and start, so anything carried over from the first, such as its frame
// length or time reference, would show in the second file.
void TestLtcRenderer::oneFilePerClip()
{
    const ClipList clips
        = { clipOf("25", "10:00:00:00", "00:00:02:00"), clipOf("30", "11:00:00:00", "00:00:02:00") };
    QVERIFY(render(clips));
    for (const Ltc_clip& clip : clips) {
        const WavInfo info = readWavInfo(wavPath(clip.barename));
        QCOMPARE(info.timeReference, Timecode(clip.sys.toStdString(), clip.tcin.toStdString()).sam());
        verifyDecodes(wavPath(clip.barename), clip);
    }
}

// One file named by the first clip; the second follows directly, the level unbroken at the
// join (the first clip ends low, the second starts high); sizes cover both.
void TestLtcRenderer::allInOne()
{
    allInOne_ = true;
    ClipList clips = { clipOf("25", "10:00:00:00", "00:00:02:00", "00000000", "combined"),
        clipOf("25", "10:00:02:00", "00:00:02:00", "00000000") };
    QVERIFY(render(clips));
    QVERIFY(!QFile::exists(wavPath(clips[1].barename)));
    const QString path = wavPath("combined");
    const WavInfo info = readWavInfo(path);
    QCOMPARE(info.timeReference, 1728000001);
    QCOMPARE(info.dataSize, 2 * 50 * 3840ULL);
    const std::vector<int16_t> samples = readSamples(path);
    QVERIFY(samples[50 * 1920 - 1] < 0);
    // 961 is also the first sample of a new file in settingsReadPerClip: the second clip begins at
    // the join just as it would in a file of its own.
    QCOMPARE(samples[50 * 1920], int16_t(961));
    // There is one message per clip, but both carry the name of the combined file.
    QCOMPARE(feedback_.statuses.filter(" is done"), QStringList({ path + " is done", path + " is done" }));
    clips[0].dur = "00:00:04:00"; // the two clips decode as one run of timecode
    verifyDecodes(path, clips[0]);
}

void TestLtcRenderer::allInOneMixedRates()
{
    allInOne_ = true;
    const ClipList clips = { clipOf("25", "10:00:00:00", "00:00:02:00", "00000000", "mixed"),
        clipOf("30", "10:00:02:00", "00:00:02:00", "00000000") };
    QVERIFY(render(clips));
    const QString path = wavPath("mixed");
    // A frame has 1920 samples at 25 and 1600 at 30, of 2 bytes each: 192000 + 192000 bytes.
    QCOMPARE(readWavInfo(path).dataSize, 50 * 3840ULL + 60 * 3200ULL);
    QStringList expected;
    for (const Ltc_clip& clip : clips) {
        const Timecode in(clip.sys.toStdString(), clip.tcin.toStdString());
        for (int64_t f = 0; f < Timecode(clip.sys.toStdString(), clip.dur.toStdString()).frame_number(); ++f)
            expected << QString::fromStdString((in + f).text());
    }
    QStringList decoded;
    for (const DecodedFrame& frame : decodeLtcFile(path, 1920))
        decoded << frame.timecode;
    QCOMPARE(decoded, expected);
}

void TestLtcRenderer::sameNameReplaces()
{
    // The second clip is the shorter one, 50 frames against 100, so samples left over from the
    // first would show in the data size.
    const ClipList clips = { clipOf("25", "10:00:00:00", "00:00:04:00", "00000000", "take"),
        clipOf("25", "11:00:00:00", "00:00:02:00", "00000000", "take") };
    QVERIFY(render(clips));
    const WavInfo info = readWavInfo(wavPath("take"));
    QCOMPARE(info.dataSize, 50 * 3840ULL);
    QCOMPARE(info.timeReference, Timecode("25", "11:00:00:00").sam());
}

// `volume` and `lowpass` are read at each clip's start, all in one for each clip: a change
// made during clip 1 (through the status line's event processing) shapes clip 2 only.
void TestLtcRenderer::settingsReadPerClip()
{
    const ClipList clips = { clipOf("25", "10:00:00:00", "00:00:06:00", "00000000", "first"),
        clipOf("25", "11:00:00:00", "00:00:06:00", "00000000", "second"),
        clipOf("25", "12:00:00:00", "00:00:06:00", "00000000", "third") };
    // Clips of 6 s have 150 frames and so send percentages, which lets the hook act while a clip
    // is still being written.
    feedback_.duringStatus = [this](const QString& text) {
        if (text.endsWith("first.wav: 10% done")) {
            prefs_->setText(SettingKey::volume, "0");
            prefs_->setFlag(SettingKey::lowpass, false);
        }
        if (text.endsWith("second.wav: 10% done"))
            allInOne_ = true;
    };
    QVERIFY(render(clips));
    QCOMPARE(int(readSamples(wavPath("first")).front()), 961);
    const std::vector<int16_t> second = readSamples(wavPath("second"));
    // 32767 is the 16-bit maximum, reached by the very first sample once the volume is 0 and the
    // low-pass is off; the first clip began at 961.
    QCOMPARE(int(second.front()), 32767);
    // The flag rose while the second clip was being written, so its file stayed open and took the
    // third clip as well: 2 x 150 frames.
    QCOMPARE(second.size(), size_t(2 * 150 * 1920));
    QVERIFY(!QFile::exists(wavPath("third")));
}

void TestLtcRenderer::stopKeepsFinishedFiles_data()
{
    QTest::addColumn<bool>("allInOne");
    QTest::addColumn<QString>("stopAt"); // the end of the status message that raises the flag
    QTest::addColumn<int>("occurrence"); // at its nth time
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("removed");

    QTest::newRow("in the middle of the second file")
        << false << "second.wav: 10% done" << 1 << QStringList { "first" } << "second";
    QTest::newRow("between files") << false << "first.wav is done" << 1 << QStringList { "first" } << "";
    QTest::newRow("in the first file") << false << "first.wav: 50% done" << 1 << QStringList() << "first";
    // A combined file is complete only with its last clip.
    QTest::newRow("all in one, in the second clip")
        << true << "first.wav: 10% done" << 2 << QStringList() << "first";
    QTest::newRow("all in one, between clips")
        << true << "first.wav is done" << 1 << QStringList() << "first";
}

// The flag is looked at before every frame and between clips: complete files stay, the one
// being written goes, nothing is left under a temporary name, and there is no message.
void TestLtcRenderer::stopKeepsFinishedFiles()
{
    QFETCH(bool, allInOne);
    QFETCH(QString, stopAt);
    QFETCH(int, occurrence);
    QFETCH(QStringList, kept);
    QFETCH(QString, removed);
    allInOne_ = allInOne;
    const ClipList clips = { clipOf("25", "10:00:00:00", "00:00:06:00", "00000000", "first"),
        clipOf("25", "11:00:00:00", "00:00:06:00", "00000000", "second"),
        clipOf("25", "12:00:00:00", "00:00:06:00", "00000000", "third") };
    bool stop = false;
    int seen = 0;
    // -1 means that the flag was not raised. The comparison with 0 below therefore fails both when
    // stopAt matched no message and when messages followed the stop.
    int messagesAfterStop = -1;
    feedback_.duringStatus = [&](const QString& text) {
        if (stop)
            ++messagesAfterStop; // the run went on past the stop
        // In a combined file the text "first.wav: 10% done" comes once for each clip, so
        // occurrence 2 stops the run inside the second clip.
        if (text.endsWith(stopAt) && ++seen == occurrence) {
            stop = true;
            messagesAfterStop = 0;
        }
    };
    LtcRenderer run(clips, *prefs_, dir_->path(), allInOne_, feedback_);
    // The renderer gets the address of stop and must see it change during the run, so stop is
    // declared before run and outlives it.
    run.stopWhen(&stop);
    QVERIFY(!reported(run.run()));
    // run gives no value for a stop or a failure; stopped tells the two apart, and the empty
    // warnings at the end show that a stop brings no reason.
    QVERIFY(run.stopped());
    QCOMPARE(messagesAfterStop, 0);
    QStringList keptPaths;
    for (const QString& name : kept)
        keptPaths << wavPath(name);
    QCOMPARE(run.finishedFiles(), keptPaths);
    QCOMPARE(run.removedFile(), removed.isEmpty() ? QString() : wavPath(removed));
    QStringList present;
    // Hidden is asked for because a leftover whose name starts with a dot would otherwise go
    // unseen.
    for (const QString& name : QDir(dir_->path()).entryList({ "*.wav" }, QDir::Files | QDir::Hidden))
        present << QFileInfo(name).completeBaseName();
    QCOMPARE(present, kept);
    for (const Ltc_clip& clip : clips)
        if (kept.contains(clip.barename))
            verifyDecodes(wavPath(clip.barename), clip);
    QVERIFY(feedback_.warnings.isEmpty());
}

void TestLtcRenderer::plannedLayout_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<bool>("allInOne");
    QTest::addColumn<qint64>("bytes");
    QTest::newRow("24 hours at 25, one file") << "25"
                                              << "01:00:00:00" << true << 24 * 345600000LL;
    // An hour at 29.97d has 107892 frames of 1601.6 samples, 172799827.2 together; the 172799827
    // whole samples take 345599654 bytes.
    QTest::newRow("24 hours at 29.97d, one file") << "29.97d"
                                                  << "01:00:00;00" << true << 24 * 345599654LL;
    QTest::newRow("24 hours at 25, a file per clip") << "25"
                                                     << "01:00:00:00" << false << 345600000LL;
}

// The header's layout is decided from the planned sample count, before anything is written.
void TestLtcRenderer::plannedLayout()
{
    QFETCH(QString, rate);
    QFETCH(QString, hour);
    QFETCH(bool, allInOne);
    QFETCH(qint64, bytes);
    ClipList day;
    for (int h = 0; h < 24; ++h)
        day << clipOf(rate, QString::asprintf("%02d:00:00:00", h), hour);
    // The 0 is the clip that starts the file. With a file per clip the plan covers that clip
    // alone, 345600000 bytes, which fits RIFF; all in one it covers the whole day, which does not.
    QCOMPARE(qint64(plannedDataBytes(day, 0, allInOne)), bytes);
    QCOMPARE(wav::layoutFor(uint64_t(bytes)), allInOne ? wav::Layout::Rf64 : wav::Layout::Riff);
}

void TestLtcRenderer::unwritableFolder_data()
{
    QTest::addColumn<QString>("folderKind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a regular file") << "file"
                                    << "Not a directory";
    QTest::newRow("a missing folder") << "missing"
                                      << "No such file or directory";
    QTest::newRow("a read-only file system") << "read-only"
                                             << "Read-only file system";
}

void TestLtcRenderer::unwritableFolder()
{
    QFETCH(QString, folderKind);
    QFETCH(QString, reason);
    // The kind is also the name under dir_. For "missing" nothing is created, so the folder does
    // not exist.
    QString folder = dir_->filePath(folderKind);
    if (folderKind == "file") {
        QFile plain(folder);
        QVERIFY(plain.open(QIODevice::WriteOnly));
    } else if (folderKind == "read-only") {
        QVERIFY(QDir().mkpath(folder));
        if (!mountTmpfs(folder, "ro,size=1m"))
            QSKIP("mounting a tmpfs is not allowed here");
        mounted_ = folder;
    }
    const Ltc_clip clip = clipOf("25", "10:00:00:00", "00:00:02:00");
    QVERIFY(!reported(LtcRenderer({ clip }, *prefs_, folder, allInOne_, feedback_).run()));
    const QString path = folder + "/" + clip.barename + ".wav";
    // The second line of the message is the system's own error text, so the reasons in the data
    // rows are in Linux's English wording.
    QCOMPARE(feedback_.warnings, QStringList("Could not create " + path + ":\n" + reason));
    // Even a clip too short for percentages sends "is done", so an empty list shows that the run
    // ended before finishing it.
    QVERIFY(feedback_.statuses.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestLtcRenderer::fullDisk_data()
{
    QTest::addColumn<bool>("allInOne");
    QTest::newRow("a file per clip: the full one is removed") << false;
    QTest::newRow("all in one: the file is not made") << true;
}

// A 1 MiB disk holds the first clip (5 s, 480,654 bytes) but not the second (10 s).
void TestLtcRenderer::fullDisk()
{
    QFETCH(bool, allInOne);
    const QString folder = dir_->filePath("small");
    QVERIFY(QDir().mkpath(folder));
    if (!mountTmpfs(folder, "size=1m"))
        QSKIP("mounting a tmpfs is not allowed here");
    mounted_ = folder;
    allInOne_ = allInOne;
    // At 3840 bytes a frame the first two files need 480654 + 960654 = 1441308 bytes, over the
    // disk's 1048576. All in one needs 1536654, so that fails as well.
    const ClipList clips = { clipOf("25", "10:00:00:00", "00:00:05:00", "00000000", "first"),
        clipOf("25", "10:00:05:00", "00:00:10:00", "00000000", "second"),
        clipOf("25", "10:00:15:00", "00:00:01:00", "00000000", "third") };
    QVERIFY(!reported(LtcRenderer(clips, *prefs_, folder, allInOne_, feedback_).run()));

    const QString first = folder + "/first.wav";
    const QString failed = allInOne ? first : folder + "/second.wav";
    QCOMPARE(feedback_.warnings, QStringList("Could not write " + failed + ":\nNo space left on device"));
    // All in one also reports the first clip as done, because the disk fills only during the
    // second; the message does not mean that the file is kept.
    QCOMPARE(feedback_.statuses.filter(" is done"), QStringList(first + " is done"));
    // Only complete files take their names; nothing else stays behind.
    if (allInOne) {
        QVERIFY(!QFile::exists(first));
    } else {
        const WavInfo info = readWavInfo(first);
        QCOMPARE(info.fileSize, 480654);
        QCOMPARE(info.dataSize32, 480000u);
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
        allInOne ? QStringList() : QStringList("first.wav"));
    QVERIFY(!QFile::exists(folder + "/second.wav"));
    // With a file per clip the third, 96654 bytes, would fit once the second is removed. Its
    // absence shows that the run ends at the first failure.
    QVERIFY(!QFile::exists(folder + "/third.wav"));
}

QTEST_GUILESS_MAIN(TestLtcRenderer)
#include "tst_ltc_renderer.moc"
