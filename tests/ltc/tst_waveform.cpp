/*
 * Checks the LTC waveform as 16-bit samples: its level, the shape of the bit cells, the samples in
 * each frame and the length of whole clips. The helpers turn a rate name into an LtcRate and run
 * an encoder or a Pacing over frames or bits, giving plain integer lists to compare with the data
 * rows. The numbers rest on 80 bits a word at 48000 samples a second: cells have a whole number of
 * samples, and single hold samples make up the rest.
 */
#include "ltc/frame_word.h"
#include "ltc/waveform.h"
#include "timecode/timecode.h"

#include <QtEndian>
#include <QtTest>

#include <vector>

namespace {

using Samples = std::vector<int>;

// The result of find is dereferenced unchecked, so the rate must be a name in the table.
LtcRate ltcRateOf(const QString& rate)
{
    return ltcRate(*frame_rates::find(rate.toStdString()));
}

Samples samplesOf(const char* bytes, int count)
{
    Samples samples;
    for (int i = 0; i < count; ++i)
        samples.push_back(qFromLittleEndian<int16_t>(bytes + 2 * i));
    return samples;
}

// Frame lengths in samples of the first `frames` frames of a clip from 10:00:00:00, the
// samples of its first frame and the polarity after each frame.
Samples frameLengths(const QString& rate, int frames, Samples* firstFrame, Samples* polarities)
{
    const BitCells cells(ltcRateOf(rate), 4125, true);
    // One encoder serves the whole run, because polarity and the part of a sample still owed pass
    // from frame to frame. A new one for each frame would make the frames at 29.97 all equally
    // long.
    BiphaseEncoder encoder(cells);
    const FrameRate& row = *frame_rates::find(rate.toStdString());
    const Timecode timecode(row.value, "10:00:00:00");
    std::vector<char> out(BiphaseEncoder::maxFrameBytes);
    Samples lengths;
    for (int f = 0; f < frames; ++f) {
        const BcdLabel label = bcdLabel(timecode.frames_to_tc(timecode.frame_number() + f));
        const int bytes = encoder.encodeFrame(
            ltcFrameWord(label, row.dropFrame(), UserBits::fromText("1A2B3C4D"), row.family), out.data());
        // The next frame overwrites out, so the first one is copied now.
        if (f == 0)
            *firstFrame = samplesOf(out.data(), bytes / 2);
        lengths.push_back(bytes / 2);
        polarities->push_back(encoder.polarity());
    }
    return lengths;
}

// Bits after which the pacing adds a hold sample, counted from 1, up to `bits`.
Samples holdPositionsOf(const QString& rate, int bits)
{
    const LtcRate ltc = ltcRateOf(rate);
    Pacing pacing(ltc);
    uint64_t bytes = 0;
    Samples positions;
    for (int bit = 1; bit <= bits; ++bit) {
        bytes += uint64_t(ltc.cellBytes());
        const int holds = pacing.holdSamplesAfterBit(bytes);
        // The count includes the hold samples. If they were left out, a hold would still look owed
        // at the next bit and would be added again.
        bytes += 2 * uint64_t(holds);
        for (int h = 0; h < holds; ++h)
            positions.push_back(bit);
    }
    return positions;
}

} // namespace

class TestWaveform : public QObject {
    Q_OBJECT
private slots:
    void amplitude_data();
    void amplitude();
    void shapedHalf_data();
    void shapedHalf();
    void squareWithoutShaping();
    void cellsPerRate_data();
    void cellsPerRate();
    void framePacing_data();
    void framePacing();
    void holdPositions_data();
    void holdPositions();
    void oneHour_data();
    void oneHour();
    void halfWords_data();
    void halfWords();
    void halvesMakeTheWord();
};

// The amplitude is 32767 * 10^(dB/20) with the fraction cut off, not rounded: -12 gives 8230.7 and
// so 8230, -60 gives 32.8 and so 32.
void TestWaveform::amplitude_data()
{
    QTest::addColumn<int>("dB");
    QTest::addColumn<int>("amplitude");
    QTest::newRow("0 dB is full scale") << 0 << 32767;
    QTest::newRow("-6") << -6 << 16422;
    QTest::newRow("-12") << -12 << 8230;
    QTest::newRow("-18 default") << -18 << 4125;
    QTest::newRow("-20") << -20 << 3276;
    QTest::newRow("-24") << -24 << 2067;
    QTest::newRow("-40") << -40 << 327;
    QTest::newRow("-60") << -60 << 32;
    QTest::newRow("positive 18 counts as -18") << 18 << 4125;
}

void TestWaveform::amplitude()
{
    QFETCH(int, dB);
    QFETCH(int, amplitude);
    QCOMPARE(makeVol(dB), amplitude);
}

void TestWaveform::shapedHalf_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("amplitude");
    QTest::addColumn<Samples>("half");
    // The rise reaches the full 4125 at the tenth sample, so a half of 10 samples is the same
    // curve without the last two.
    const Samples default12 = { 961, 2911, 3660, 3946, 4057, 4098, 4115, 4121, 4123, 4125, 4125, 4125 };
    QTest::newRow("default level, L 12") << "25" << 4125 << default12;
    QTest::newRow("default level, L 10")
        << "29.97" << 4125 << Samples(default12.begin(), default12.begin() + 10);
    QTest::newRow("0 dB, L 10") << "30" << 32767
                                << Samples { 7637, 23130, 29074, 31349, 32228, 32558, 32688, 32737, 32757,
                                       32767 };
}

// one_pos is a positive half, then its mirror; one_neg the mirror first.
void TestWaveform::shapedHalf()
{
    QFETCH(QString, rate);
    QFETCH(int, amplitude);
    QFETCH(Samples, half);
    const BitCells cells(ltcRateOf(rate), amplitude, true);
    const int L = int(half.size());
    Samples expected = half;
    for (int s : half)
        expected.push_back(-s);
    QCOMPARE(samplesOf(cells.cell(true, 0), 2 * L), expected);
    Samples mirrored;
    for (int s : expected)
        mirrored.push_back(-s);
    QCOMPARE(samplesOf(cells.cell(true, 1), 2 * L), mirrored);
    // A zero has no change of level in its middle: after the shaped rise it stays at full
    // amplitude for the second half.
    Samples zeroPos = half;
    zeroPos.insert(zeroPos.end(), size_t(L), amplitude);
    QCOMPARE(samplesOf(cells.cell(false, 0), 2 * L), zeroPos);
}

void TestWaveform::squareWithoutShaping()
{
    const BitCells cells(ltcRateOf("24"), 4125, false);
    for (bool bit : { false, true })
        for (int polarity : { 0, 1 })
            for (int s : samplesOf(cells.cell(bit, polarity), 24))
                QVERIFY(s == 4125 || s == -4125);
    // A hold repeats the level on which the last cell ended. Polarity 0 means that the next cell
    // starts high, so the last one ended low and the hold is -4125.
    QCOMPARE(samplesOf(cells.hold(0), 1), Samples { -4125 });
    QCOMPARE(samplesOf(cells.hold(1), 1), Samples { 4125 });
}

void TestWaveform::cellsPerRate_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("halfBit");
    QTest::addColumn<int>("fps");
    QTest::addColumn<bool>("paced");
    // halfBit is in samples. At 24 fps, 80 cells of 24 samples make 1920 of the 2000 needed, so
    // the rate is paced; at 25 fps 1920 is exact.
    QTest::newRow("23.976") << "23.976" << 12 << 24 << true;
    QTest::newRow("24") << "24" << 12 << 24 << true;
    QTest::newRow("25") << "25" << 12 << 25 << false;
    QTest::newRow("29.97") << "29.97" << 10 << 30 << true;
    QTest::newRow("29.97d") << "29.97d" << 10 << 30 << true;
    // 80 cells of 20 samples are exactly 1/30 s: no hold sample could ever fall.
    QTest::newRow("30") << "30" << 10 << 30 << false;
}

void TestWaveform::cellsPerRate()
{
    QFETCH(QString, rate);
    QFETCH(int, halfBit);
    QFETCH(int, fps);
    QFETCH(bool, paced);
    const LtcRate ltc = ltcRateOf(rate);
    QCOMPARE(ltc.halfBit, halfBit);
    QCOMPARE(ltc.fps, fps);
    QCOMPARE(ltc.paced, paced);
}

void TestWaveform::framePacing_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<Samples>("firstFive");
    // A frame lasts 48000 * 1001 / 24000 = 2002 samples: 1920 from the cells and 82 holds.
    QTest::newRow("23.976: 2002 in every frame") << "23.976" << Samples(5, 2002);
    QTest::newRow("24: 2000") << "24" << Samples(5, 2000);
    QTest::newRow("25: 1920, no hold") << "25" << Samples(5, 1920);
    // A frame lasts 1601.6 samples, 1600 of them from the cells. Holds fall after bits 26, 76,
    // 126, 176, 226 and so on, which puts two in the first frame (bits 1 to 80) and one in the
    // second (81 to 160). Five frames take 8 holds, and the cycle starts again.
    QTest::newRow("29.97: 8008 in five frames") << "29.97" << Samples { 1602, 1601, 1602, 1601, 1602 };
    QTest::newRow("29.97d: the same") << "29.97d" << Samples { 1602, 1601, 1602, 1601, 1602 };
    QTest::newRow("30: 1600, no hold") << "30" << Samples(5, 1600);
}

// Each five-frame run repeats the first over a minute of frames; every frame ends at
// polarity 0, so the next starts high.
void TestWaveform::framePacing()
{
    QFETCH(QString, rate);
    QFETCH(Samples, firstFive);
    Samples firstFrame;
    Samples polarities;
    const Samples lengths = frameLengths(rate, 1800, &firstFrame, &polarities);
    for (size_t f = 0; f < lengths.size(); ++f)
        QCOMPARE(lengths[f], firstFive[f % 5]);
    // A one ends opposite to where it began and so keeps the polarity, while a zero flips it.
    // Polarity 0 after each frame therefore means an even number of zeros in each word.
    QCOMPARE(polarities, Samples(lengths.size(), 0));
    QCOMPARE(firstFrame.front(), 961);
    QVERIFY(firstFrame.back() < 0);
}

void TestWaveform::holdPositions_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<Samples>("firstHolds");
    // Each bit falls 0.02 samples short. After bit 25 the lag is exactly 0.5 and nothing is added;
    // after bit 26 it is 0.52 and a hold follows. Another 50 bits build up the next whole sample.
    QTest::newRow("29.97: after bit 26, not 25, then every 50") << "29.97" << Samples { 26, 76, 126, 176 };
    // A bit lasts 25.025 samples against 24 in its cell, hence one hold per bit. After bit 21 the
    // leftover 21 * 0.025 = 0.525 passes the half and brings a second.
    QTest::newRow("23.976: one per bit, a second after bit 21")
        << "23.976"
        << Samples { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 21, 22 };
    QTest::newRow("30: none") << "30" << Samples {};
}

void TestWaveform::holdPositions()
{
    QFETCH(QString, rate);
    QFETCH(Samples, firstHolds);
    const Samples positions = holdPositionsOf(rate, 200);
    QCOMPARE(Samples(positions.begin(), positions.begin() + qMin(positions.size(), firstHolds.size())),
        firstHolds);
}

void TestWaveform::oneHour_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<qint64>("samples");
    QTest::newRow("25") << "25" << 90000LL << 172800000LL;
    QTest::newRow("24") << "24" << 86400LL << 172800000LL;
    QTest::newRow("30") << "30" << 108000LL << 172800000LL;
    QTest::newRow("23.976") << "23.976" << 86400LL << 172972800LL;
    QTest::newRow("29.97") << "29.97" << 108000LL << 172972800LL;
    // Drop frame skips 108 labels an hour, which leaves 108000 - 108 = 107892 frames. At 1601.6
    // samples each that is 172799827.2, and the whole samples count.
    QTest::newRow("29.97d, 01:00:00;00") << "29.97d" << 107892LL << 172799827LL;
    // Frame pairs: the word rate's hour, to the sample.
    QTest::newRow("50") << "50" << 180000LL << 172800000LL;
    QTest::newRow("48") << "48" << 172800LL << 172800000LL;
    QTest::newRow("60") << "60" << 216000LL << 172800000LL;
    QTest::newRow("47.952") << "47.952" << 172800LL << 172972800LL;
    QTest::newRow("59.94") << "59.94" << 216000LL << 172972800LL;
    QTest::newRow("59.94d, 01:00:00;00") << "59.94d" << 215784LL << 172799827LL;
}

void TestWaveform::oneHour()
{
    QFETCH(QString, rate);
    QFETCH(qint64, frames);
    QFETCH(qint64, samples);
    QCOMPARE(qint64(clipSampleBytes(ltcRateOf(rate), 0, frames)), 2 * samples);
}

// A clip at a pair rate that starts or ends on a pair's second frame holds half a word there:
// its length is the clip's own, within a sample at 59.94.
void TestWaveform::halfWords_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("samples");
    QTest::newRow("50, the first frame of a pair") << "50" << 0LL << 1LL << 960LL;
    QTest::newRow("50, the second frame of a pair") << "50" << 1LL << 1LL << 960LL;
    // Frame 37 is odd and so the second of its pair: half a word of 960 samples, then frames 38
    // and 39 as one word of 1920.
    QTest::newRow("50, three frames from a second") << "50" << 37LL << 3LL << 2880LL;
    QTest::newRow("60, two frames from a second") << "60" << 37LL << 2LL << 1600LL;
    QTest::newRow("48, a second frame") << "48" << 1LL << 1LL << 1000LL;
    QTest::newRow("47.952, two frames from a second") << "47.952" << 1LL << 2LL << 2002LL;
    QTest::newRow("59.94, ten frames from a second") << "59.94" << 1LL << 10LL << 8008LL;
    // Half a word is 800.8 samples, which comes out as 801; the ten halves in the row above make
    // exactly 8008.
    QTest::newRow("59.94, one frame from a second") << "59.94" << 1LL << 1LL << 801LL;
    QTest::newRow("25 has no pairs: from frame 1") << "25" << 1LL << 3LL << 5760LL;
}

void TestWaveform::halfWords()
{
    QFETCH(QString, rate);
    QFETCH(qint64, first);
    QFETCH(qint64, count);
    QFETCH(qint64, samples);
    QCOMPARE(qint64(clipSampleBytes(ltcRateOf(rate), first, count)), 2 * samples);
}

// A word written as its two halves is the word written whole, hold samples included.
void TestWaveform::halvesMakeTheWord()
{
    const FrameRate& row = *frame_rates::find("59.94");
    const BitCells cells(ltcRateOf("59.94"), 4125, true);
    BiphaseEncoder whole(cells);
    BiphaseEncoder halves(cells);
    std::vector<char> a(BiphaseEncoder::maxFrameBytes);
    std::vector<char> b(BiphaseEncoder::maxFrameBytes);
    const Timecode timecode(row.value, "10:00:00:00");
    // Ten words go twice through the five-word pacing cycle. Each covers two frames, so the frame
    // number moves by 2.
    for (int w = 0; w < 10; ++w) {
        const LtcFrameWord word
            = ltcFrameWord(wordLabel(timecode.frames_to_tc(timecode.frame_number() + 2 * w), Rate::of(row)),
                row.dropFrame(), UserBits::fromText("1A2B3C4D"), row.family);
        const int wholeBytes = whole.encodeFrame(word, a.data());
        const int firstHalf = halves.encodeHalf(word, 0, b.data());
        // The second half goes straight after the first, so that b can be compared with a as one
        // run of bytes. The order matters, since the encoder's polarity and pacing move on with
        // each half.
        const int secondHalf = halves.encodeHalf(word, 1, b.data() + firstHalf);
        QCOMPARE(firstHalf + secondHalf, wholeBytes);
        QVERIFY(std::equal(a.begin(), a.begin() + wholeBytes, b.begin()));
    }
}

QTEST_APPLESS_MAIN(TestWaveform)
#include "tst_waveform.moc"
