// LTC above 30 frames a second: one word per frame pair at the pair rate, each word starting at
// the time of the pair's first frame, read back with libltc, an independent decoder.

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

const FrameRate& rowOf(const QString& rate)
{
    return *frame_rates::find(rate.toStdString());
}

// Samples of one video frame at the clip's rate, as a real number.
double frameSamples(const QString& rate)
{
    const FrameRate& row = rowOf(rate);
    return 48000.0 * double(row.denominator) / double(row.numerator);
}

// The pair label of frame 2n as a person would work it out: the full-rate label with its
// frames halved.
QString pairLabel(const QString& rate, int64_t frame)
{
    const QString full = QString::fromStdString(Timecode(rate.toStdString(), frame).text());
    return full.left(9) + QString::asprintf("%02d", full.mid(9).toInt() / 2);
}

} // namespace

class TestLtcPairs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void decodes_data();
    void decodes();
    void allInOneMixesRates();

private:
    bool render(const ClipList& clips);
    QString wavPath(const QString& name) const { return dir_->filePath(name + ".wav"); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Prefs> prefs_;
    bool allInOne_ = false;
    RecordingFeedback feedback_;
};

void TestLtcPairs::init()
{
    allInOne_ = false;
    dir_ = std::make_unique<QTemporaryDir>();
    prefs_ = std::make_unique<Prefs>(injectedPlatform("Linux", dir_->path()));
    feedback_ = RecordingFeedback();
}

bool TestLtcPairs::render(const ClipList& clips)
{
    const Expected<void, QStringList> run
        = LtcRenderer(clips, *prefs_, dir_->path(), allInOne_, feedback_).run();
    if (!run)
        feedback_.warnings << run.error();
    return run.has_value();
}

void TestLtcPairs::decodes_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("tcin");
    QTest::addColumn<QString>("dur");
    QTest::newRow("50 from the second frame of a pair") << "50"
                                                        << "10:00:00:37"
                                                        << "00:00:02:00";
    QTest::newRow("50 ending on the first frame of a pair") << "50"
                                                            << "10:00:00:00"
                                                            << "00:00:01:25";
    QTest::newRow("60 across midnight") << "60"
                                        << "23:59:59:00"
                                        << "00:00:02:00";
    QTest::newRow("59.94d across a dropped-label minute") << "59.94d"
                                                          << "00:00:59;00"
                                                          << "00:00:02;00";
    QTest::newRow("59.94d from the second frame, across the tenth minute") << "59.94d"
                                                                           << "00:09:59;31"
                                                                           << "00:00:02;00";
    QTest::newRow("59.94 non-drop from the second frame") << "59.94"
                                                          << "01:00:00:01"
                                                          << "00:00:02:00";
    QTest::newRow("48") << "48"
                        << "01:00:00:00"
                        << "00:00:02:00";
    QTest::newRow("47.952 from the second frame, ending half way") << "47.952"
                                                                   << "10:00:00:11"
                                                                   << "00:00:02:00";
}

// Every whole word, and only those, decodes as its pair's label; the first whole word starts
// one frame in when the clip starts on a pair's second frame; the file lasts the clip.
void TestLtcPairs::decodes()
{
    QFETCH(QString, rate);
    QFETCH(QString, tcin);
    QFETCH(QString, dur);
    const Ltc_clip clip = clipOf(rate, tcin, dur);
    QVERIFY(render({ clip }));
    QVERIFY2(feedback_.warnings.isEmpty(), qPrintable(feedback_.warnings.join('\n')));

    const std::string r = rate.toStdString();
    const int64_t first = Timecode(r, tcin.toStdString()).frame_number();
    const int64_t count = Timecode(r, dur.toStdString()).frame_number();
    const int64_t firstWhole = (first + 1) / 2;
    const int64_t endWhole = (first + count) / 2;
    const QString path = wavPath(clip.barename);
    const std::vector<DecodedFrame> words = decodeLtcFile(path, int(2 * frameSamples(rate)));
    QCOMPARE(int64_t(words.size()), endWhole - firstWhole);
    for (int64_t w = firstWhole; w < endWhole; ++w) {
        const DecodedFrame& word = words[size_t(w - firstWhole)];
        QCOMPARE(word.timecode, pairLabel(rate, 2 * w));
        QCOMPARE(word.dropFrame, rowOf(rate).dropFrame());
        QCOMPARE(word.userBits, reversedUserBits(clip.ub));
        // Word n starts at the time of frame 2n, measured from the clip's first frame: within a
        // sample, as the 1000/1001 grid falls between samples, and libltc places a word's
        // start to within a sample of its first change of level.
        const double due = double(2 * w - first) * frameSamples(rate);
        QVERIFY2(std::abs(double(word.firstSample) - due) <= 2.0,
            qPrintable(QString("word %1 starts at %2, not %3").arg(w).arg(word.firstSample).arg(due)));
    }

    const WavInfo info = readWavInfo(path);
    QCOMPARE(info.timeReference, Timecode(r, tcin.toStdString()).sam());
    QVERIFY2(std::abs(double(info.dataSize / 2) - double(count) * frameSamples(rate)) <= 1.0,
        qPrintable(QString("%1 samples for %2 frames").arg(info.dataSize / 2).arg(count)));
    QCOMPARE(info.dataSize, clipSampleBytes(ltcRate(rowOf(rate)), first, count));
}

// The worked example: at 50 fps a clip from 10:00:00:37 starts 960 samples before the word
// of pair 10:00:00:19; a 25 fps clip after it in the same file keeps its own words.
void TestLtcPairs::allInOneMixesRates()
{
    allInOne_ = true;
    const Ltc_clip fifty = clipOf("50", "10:00:00:37", "00:00:00:10", "1A2B3C4D", "mixed");
    const Ltc_clip twentyFive = clipOf("25", "10:00:00:23", "00:00:00:05");
    QVERIFY(render({ fifty, twentyFive }));
    const std::vector<DecodedFrame> words = decodeLtcFile(wavPath("mixed"), 1920);
    QStringList labels;
    for (const DecodedFrame& word : words)
        labels << word.timecode;
    QCOMPARE(labels,
        (QStringList { "10:00:00:19", "10:00:00:20", "10:00:00:21", "10:00:00:22", "10:00:00:23",
            "10:00:00:24", "10:00:01:00", "10:00:01:01", "10:00:01:02" }));
    QCOMPARE(words.front().firstSample, int64_t { 960 });
    // 10 frames at 50 and 5 at 25: 0.4 s.
    QCOMPARE(readWavInfo(wavPath("mixed")).dataSize, uint64_t { 2 * 19200 });
}

QTEST_GUILESS_MAIN(TestLtcPairs)
#include "tst_ltc_pairs.moc"
