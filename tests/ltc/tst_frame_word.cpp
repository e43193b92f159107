/*
 * Checks the 80-bit LTC frame word made from a frame number, a rate and eight hex digits of user
 * bits. One test compares whole words with written-out bit strings, the other samples a full day
 * at several rates for rules that must hold in each word. Both build their words through wordOf,
 * so the timecode arithmetic that turns frame numbers into labels is tested along with the
 * packing.
 */
#include "ltc/frame_word.h"
#include "timecode/timecode.h"

#include <QtTest>

namespace {

// Bit 0 is printed first, so each digit shows its lowest bit on the left: 7 reads 1110 and 1 reads
// 1000.
QString bitsOf(const LtcFrameWord& word)
{
    QString bits;
    for (int i = 0; i < LtcFrameWord::bitCount; ++i) {
        if (i > 0 && i % 4 == 0)
            bits += ' ';
        bits += word.bit(i) ? '1' : '0';
    }
    return bits;
}

LtcFrameWord wordOf(const QString& rate, int64_t frame, const QString& ub)
{
    // The rate must be a name that find knows, because its result is dereferenced straight away.
    const FrameRate& row = *frame_rates::find(rate.toStdString());
    const Timecode labels(row.value, int64_t { 0 });
    return ltcFrameWord(bcdLabel(labels.frames_to_tc(frame)), row.dropFrame(),
        UserBits::fromText(ub.toStdString()), row.family);
}

} // namespace

class TestFrameWord : public QObject {
    Q_OBJECT
private slots:
    void word_data();
    void word();
    void invariants_data();
    void invariants();
};

void TestFrameWord::word_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<QString>("ub");
    QTest::addColumn<QString>("bits");
    // Without correction the ones are bit 43, bit 56 for the tens of the hours and 13 in the last
    // sixteen bits. These 15 leave 65 zeros, an odd number, so the correction bit is set and 64
    // remain.
    const QString tenHours25
        = "0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0001 0000 0000 0000 1001 0000 "
          "0011 1111 1111 1101";
    const QString tenHoursOther
        = "0000 0000 0000 0000 0000 0000 0001 0000 0000 0000 0001 0000 0000 0000 1000 0000 "
          "0011 1111 1111 1101";
    // The user digits go in from last to first: D fills bits 4 to 7 as 1011, and the leading 1
    // fills bits 60 to 63. Bit 10 is the drop-frame flag.
    const QString dropFrameExample
        = "1110 1011 1010 0010 1010 0011 0011 1100 1100 1101 0101 0100 1000 0101 0000 "
          "1000 0011 1111 1111 1101";
    QTest::newRow("10:00:00:00 at 25, correction in bit 59") << "25" << 900000LL << "00000000" << tenHours25;
    QTest::newRow("10:00:00:00 at 24, correction in bit 27")
        << "24" << 864000LL << "00000000" << tenHoursOther;
    QTest::newRow("10:00:00:00 at 23.976") << "23.976" << 864000LL << "00000000" << tenHoursOther;
    QTest::newRow("10:00:00:00 at 29.97") << "29.97" << 1080000LL << "00000000" << tenHoursOther;
    QTest::newRow("10:00:00:00 at 30") << "30" << 1080000LL << "00000000" << tenHoursOther;
    // 01:23:45 is 5025 s, and 5025 * 30 + 17 = 150767. Drop-frame skips two labels in 75 of the 83
    // minutes passed, 150 in all, which leaves frame 150617.
    QTest::newRow("01:23:45;17 at 29.97d, user bits 1A2B3C4D")
        << "29.97d" << 150617LL << "1A2B3C4D" << dropFrameExample;
    QTest::newRow("lower-case user bits read the same")
        << "29.97d" << 150617LL << "1a2b3c4d" << dropFrameExample;
    // Bit 43 and the 13 ones at the end leave 66 zeros, already even, so the correction bit stays
    // clear.
    QTest::newRow("00:00:00:00 at 25, even zeros, no correction")
        << "25" << 0LL << "00000000"
        << "0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0001 0000 0000 0000 0000 0000 0011 1111 1111 "
           "1101";
    QTest::newRow("23:59:59:29 at 30, user bits FFFFFFFF")
        << "30" << 2591999LL << "FFFFFFFF"
        << "1001 1111 0100 1111 1001 1111 1010 1111 1001 1111 1011 1111 1100 1111 0100 1111 0011 1111 1111 "
           "1101";
}

void TestFrameWord::word()
{
    QFETCH(QString, rate);
    QFETCH(qint64, frame);
    QFETCH(QString, ub);
    QFETCH(QString, bits);
    QCOMPARE(bitsOf(wordOf(rate, frame, ub)), bits);
}

void TestFrameWord::invariants_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("ub");
    QTest::newRow("23.976") << "23.976"
                            << "0F1E2D3C";
    QTest::newRow("24") << "24"
                        << "FFFFFFFF";
    QTest::newRow("25") << "25"
                        << "12345678";
    QTest::newRow("29.97") << "29.97"
                           << "9ABCDEF0";
    QTest::newRow("29.97d") << "29.97d"
                            << "00000001";
    QTest::newRow("30") << "30"
                        << "A5A5A5A5";
}

// Fixed bits and the even number of zeros hold over a day's worth of frames at every rate;
// the drop-frame flag belongs to 29.97d alone.
void TestFrameWord::invariants()
{
    QFETCH(QString, rate);
    QFETCH(QString, ub);
    Timecode timecode(rate.toStdString(), int64_t { 0 });
    const int64_t day = timecode.dayLength();
    // 37 shares no factor with 24, 25 or 30, so the samples do not keep landing on the same frame
    // numbers within a second.
    for (int64_t frame = 0; frame < day; frame += 37) {
        const LtcFrameWord word = wordOf(rate, frame, ub);
        QVERIFY(word.bit(43));
        QVERIFY(!word.bit(11));
        QVERIFY(!word.bit(58));
        QCOMPARE(word.bit(10), rate == "29.97d");
        QCOMPARE(word.zeroCount() % 2, 0);
        // The correction sits in bit 59 at 25 and in bit 27 at the other rates. The position a
        // rate does not use must stay clear.
        QVERIFY(!word.bit(rate == "25" ? 27 : 59));
    }
}

QTEST_APPLESS_MAIN(TestFrameWord)
#include "tst_frame_word.moc"
