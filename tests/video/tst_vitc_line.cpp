/*
 * Checks the 90 bits that generateBitlist() makes from a timecode and its user bits. Most tests
 * get their line from lineOf(), which takes both as text, and compare it with a worked line or
 * with a second line that differs in one input. The layout they rely on is groups of ten bits,
 * each starting with the sync pair 1, 0, then a last sync pair at bits 80 and 81 and the check
 * bits at 82 to 89.
 */
#include "video/vitc_line.h"
#include "vitc_line_of.h"

#include <QtTest>

namespace {

// Character n of the text is bit n of the line, so mid() can be given bit numbers directly.
QString bitsText(const VitcLine& line)
{
    QString text;
    for (const uint8_t bit : line)
        text += bit ? '1' : '0';
    return text;
}

// The printed grouping: ten groups of ten bits, then the last sync pair and the check bits.
QString ungrouped(QString grouped)
{
    return grouped.remove(' ');
}

} // namespace

class TestVitcLine : public QObject {
    Q_OBJECT
private slots:
    void workedLines_data();
    void workedLines();
    void numberFieldsLeastSignificantBitFirst_data();
    void numberFieldsLeastSignificantBitFirst();
    void fixedBits_data();
    void fixedBits();
    void checkBitsMakeEveryColumnEven_data();
    void checkBitsMakeEveryColumnEven();
    void dropFrameSeparatorChangesBit14AndItsCheckBit();
    void fieldMarkChangesItsBitAndItsCheckBit_data();
    void fieldMarkChangesItsBitAndItsCheckBit();
    void lowerCaseUserBitsReadAsUpperCase();
    void firstAndLastUserBitsSwapPlaces();
};

void TestVitcLine::workedLines_data()
{
    QTest::addColumn<QString>("timecode");
    QTest::addColumn<QString>("userBits");
    QTest::addColumn<QString>("bits");
    // The nine sync ones are at bits 0, 10, ... 80. Modulo 8, columns 2, 4 and 6 get two of them
    // and column 0 gets three (bits 0, 40 and 80), so the one check bit set is 88, which belongs
    // to column 0.
    QTest::newRow("all zeros: sync ones and check 00000010")
        << "00:00:00:00"
        << "00000000"
        << "1000000000 1000000000 1000000000 1000000000 1000000000 1000000000 1000000000 1000000000 10 "
           "00000010";
    // The first group is sync 10, then frames units 2 as 0100, then the first user digit 1 as
    // 1000. The second is sync 10, frames tens 1 as 10, the drop-frame bit 1, a 0, and the user
    // digit 2 as 0100. The user digits follow the text from left to right, one at the end of each
    // group.
    QTest::newRow("drop-frame with user bits 1234ABCD")
        << "01:23:45;12"
        << "1234ABCD"
        << "1001001000 1010100100 1010101100 1000100010 1011000101 1001001101 1010000011 1000001011 10 "
           "10100011";
    QTest::newRow("last frame of a day at 25, user bits all ones")
        << "23:59:59:24"
        << "FFFFFFFF"
        << "1000101111 1001001111 1010011111 1010101111 1010011111 1010101111 1011001111 1001001111 10 "
           "00001100";
}

void TestVitcLine::workedLines()
{
    QFETCH(QString, timecode);
    QFETCH(QString, userBits);
    QFETCH(QString, bits);
    QCOMPARE(bitsText(lineOf(timecode, userBits)), ungrouped(bits));
}

void TestVitcLine::numberFieldsLeastSignificantBitFirst_data()
{
    QTest::addColumn<QString>("timecode");
    QTest::addColumn<int>("firstBit");
    QTest::addColumn<QString>("fieldBits");
    // The first bit of a field is 10 * group + 2, just after the sync pair. Tens fields are
    // shorter than units: two bits for frames and hours, three for seconds and minutes.
    QTest::newRow("frames units 2") << "00:00:00:02" << 2 << "0100";
    QTest::newRow("frames tens 2") << "00:00:00:20" << 12 << "01";
    QTest::newRow("seconds units 9") << "00:00:09:00" << 22 << "1001";
    QTest::newRow("seconds tens 5") << "00:00:50:00" << 32 << "101";
    QTest::newRow("minutes units 6") << "00:06:00:00" << 42 << "0110";
    QTest::newRow("minutes tens 4") << "00:40:00:00" << 52 << "001";
    QTest::newRow("hours units 3") << "03:00:00:00" << 62 << "1100";
    QTest::newRow("hours tens 2") << "20:00:00:00" << 72 << "01";
}

// One digit set: its field holds it, and only its field and the check bits differ from zero.
void TestVitcLine::numberFieldsLeastSignificantBitFirst()
{
    QFETCH(QString, timecode);
    QFETCH(int, firstBit);
    QFETCH(QString, fieldBits);
    const VitcLine zero = lineOf("00:00:00:00", "00000000");
    const VitcLine line = lineOf(timecode, "00000000");
    QCOMPARE(bitsText(line).mid(firstBit, fieldBits.size()), fieldBits);
    // Stops at 82 because the check bits rightly change with the digit.
    for (int n = 0; n < 82; ++n)
        if (n < firstBit || n >= firstBit + fieldBits.size())
            QCOMPARE(int(line[n]), int(zero[n]));
}

void TestVitcLine::fixedBits_data()
{
    QTest::addColumn<QString>("timecode");
    QTest::addColumn<QString>("userBits");
    QTest::newRow("zeros") << "00:00:00:00"
                           << "00000000";
    QTest::newRow("largest digits, all user bits set") << "23:59:59;29"
                                                       << "FFFFFFFF";
    QTest::newRow("mixed") << "12:34:56:07"
                           << "89ABCDEF";
    // Drop-frame counting skips labels ;00 and ;01 at the start of a minute except in every tenth
    // one, so this label exists.
    QTest::newRow("drop-frame at minute ten") << "00:10:00;00"
                                              << "0F0F0F0F";
}

void TestVitcLine::fixedBits()
{
    QFETCH(QString, timecode);
    QFETCH(QString, userBits);
    const VitcLine line = lineOf(timecode, userBits);
    QCOMPARE(int(line.size()), 90);
    for (int sync = 0; sync <= 80; sync += 10) {
        QCOMPARE(int(line[sync]), 1);
        QCOMPARE(int(line[sync + 1]), 0);
    }
    // Bits 35 and 75 are the ones a field mark sets, depending on the family; the lines made here
    // carry no mark.
    for (const int flag : { 15, 35, 55, 74, 75 })
        QCOMPARE(int(line[flag]), 0);
}

void TestVitcLine::checkBitsMakeEveryColumnEven_data()
{
    // The same rows serve here: they cover no bits, many bits and mixed ones.
    fixedBits_data();
}

// Read as a CRC with x^8 + 1: all 90 bits, folded into eight columns by bit index mod 8,
// leave no remainder.
void TestVitcLine::checkBitsMakeEveryColumnEven()
{
    QFETCH(QString, timecode);
    QFETCH(QString, userBits);
    const VitcLine line = lineOf(timecode, userBits);
    // Bits 82 to 89 fall into eight different columns, so each check bit can even out its own
    // column without touching another.
    int columns[8] = {};
    for (int n = 0; n < 90; ++n)
        columns[n % 8] ^= line[n];
    for (const int column : columns)
        QCOMPARE(column, 0);
}

void TestVitcLine::dropFrameSeparatorChangesBit14AndItsCheckBit()
{
    const VitcLine colon = lineOf("01:23:45:12", "1234ABCD");
    const VitcLine semicolon = lineOf("01:23:45;12", "1234ABCD");
    QList<int> differing;
    for (int n = 0; n < 90; ++n)
        if (colon[n] != semicolon[n])
            differing << n;
    // 14 and 86 both leave 6 when divided by 8, so the flag and its check bit share a column.
    QCOMPARE(differing, (QList<int> { 14, 86 }));
}

void TestVitcLine::fieldMarkChangesItsBitAndItsCheckBit_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<int>>("differing");
    // 75 and 35 both leave 3 when divided by 8, which is why the two families share check bit 83.
    QTest::newRow("25-frame family: bit 75") << int(WordFamily::Frames25) << QList<int> { 75, 83 };
    QTest::newRow("30-frame family: bit 35") << int(WordFamily::Frames30) << QList<int> { 35, 83 };
}

// The second frame of a pair: one flag bit, and the check bit of its column.
void TestVitcLine::fieldMarkChangesItsBitAndItsCheckBit()
{
    QFETCH(int, family);
    QFETCH(QList<int>, differing);
    TimecodeDigits digits;
    digits.hours = 10;
    digits.frames = 12;
    const BcdLabel label = bcdLabel(digits);
    const UserBits userBits = UserBits::fromText("1234ABCD");
    // The first bool is the drop-frame flag, the second the field mark. All other arguments are
    // equal in both calls, so a difference can come only from the mark.
    const VitcLine first = generateBitlist(label, false, userBits, false, WordFamily(family));
    const VitcLine second = generateBitlist(label, false, userBits, true, WordFamily(family));
    QList<int> found;
    for (int n = 0; n < 90; ++n)
        if (first[n] != second[n])
            found << n;
    QCOMPARE(found, differing);
}

void TestVitcLine::lowerCaseUserBitsReadAsUpperCase()
{
    QCOMPARE(lineOf("10:00:00:00", "abcdef12"), lineOf("10:00:00:00", "ABCDEF12"));
}

void TestVitcLine::firstAndLastUserBitsSwapPlaces()
{
    // A is 1010 and goes out as 0101, C is 1100 and goes out as 0011. In the first line they set
    // bits 7, 9, 78 and 79, in the second 8, 9, 77 and 79. These fall into different columns, so
    // the check bits differ although the digits are the same.
    const VitcLine ordered = lineOf("00:00:00:00", "A000000C");
    const VitcLine swapped = lineOf("00:00:00:00", "C000000A");
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(swapped[6 + i], ordered[76 + i]);
        QCOMPARE(swapped[76 + i], ordered[6 + i]);
    }
    QVERIFY(std::equal(swapped.begin() + 10, swapped.begin() + 76, ordered.begin() + 10));
    QCOMPARE(bitsText(ordered).mid(82), QString("00001011"));
    QCOMPARE(bitsText(swapped).mid(82), QString("00010101"));
}

QTEST_APPLESS_MAIN(TestVitcLine)
#include "tst_vitc_line.moc"
