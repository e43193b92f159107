/*
 * Checks how typed user bits become eight hex digits and in which order the LTC and VITC words
 * take them. Reading is lenient: no text is refused, and what is missing or not a hex digit counts
 * as 0. The digits are read back one place at a time as well as through text(), so the two views
 * have to agree.
 */
#include "timecode/user_bits.h"

#include <QtTest>

namespace {

// The digits' values in typed order, as hex digits.
QString valuesOf(const UserBits& bits)
{
    QString values;
    for (int place = 0; place < UserBits::digitCount; ++place)
        values += QString::number(bits.digit(place), 16).toUpper();
    return values;
}

} // namespace

class TestUserBits : public QObject {
    Q_OBJECT
private slots:
    void fromText_data();
    void fromText();
    void everyCharacterReadsAsQtReadsAHexDigit();
    void wordOrders();
    void defaultIsAllZero();
};

void TestUserBits::fromText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("values");
    QTest::newRow("mixed") << "1A2B3C4D"
                           << "1A2B3C4D";
    QTest::newRow("zeros") << "00000000"
                           << "00000000";
    QTest::newRow("all ones") << "FFFFFFFF"
                              << "FFFFFFFF";
    QTest::newRow("lower case reads as upper case") << "abcdef12"
                                                    << "ABCDEF12";
    QTest::newRow("every digit") << "01234567"
                                 << "01234567";
    QTest::newRow("past eight characters: ignored") << "89ABCDEF01"
                                                    << "89ABCDEF";
    // Digits fill from the left, so the zeros are added behind the typed ones and "12" does not
    // become 00000012.
    QTest::newRow("short: the missing digits are 0") << "12"
                                                     << "12000000";
    QTest::newRow("empty") << ""
                           << "00000000";
    // A bad character keeps its place instead of being skipped, so the 1, 2 and 9 stay second,
    // sixth and eighth.
    QTest::newRow("not a hex digit: 0") << "G1-x 2Z9"
                                        << "01000209";
}

void TestUserBits::fromText()
{
    QFETCH(QString, typed);
    QFETCH(QString, values);
    const UserBits bits = UserBits::fromText(typed.toStdString());
    QCOMPARE(valuesOf(bits), values);
    QCOMPARE(QString::fromStdString(bits.text()), values);
}

// The words always read a digit with QString::toUInt(16), and anything it refused as 0.
void TestUserBits::everyCharacterReadsAsQtReadsAHexDigit()
{
    // Covers all byte values, including 0, which the string keeps because its length is given, and
    // those above 127, where a signed char is negative.
    for (int c = 0; c < 256; ++c) {
        bool ok = false;
        const uint qtValue = QString(QChar(c)).toUInt(&ok, 16);
        const UserBits bits = UserBits::fromText(std::string(1, char(c)));
        QVERIFY2(bits.digit(0) == (ok ? qtValue : 0U), qPrintable(QString::number(c)));
    }
}

// Binary group 1 first: LTC starts from the last digit typed, VITC from the first.
void TestUserBits::wordOrders()
{
    // Eight different digits, so that any two groups swapped would show.
    const UserBits bits = UserBits::fromText("1A2B3C4D");
    QString ltc, vitc;
    for (int group = 0; group < UserBits::digitCount; ++group) {
        ltc += QString::number(bits.ltcGroup(group), 16).toUpper();
        vitc += QString::number(bits.vitcGroup(group), 16).toUpper();
    }
    QCOMPARE(ltc, QString("D4C3B2A1"));
    QCOMPARE(vitc, QString("1A2B3C4D"));
}

void TestUserBits::defaultIsAllZero()
{
    QCOMPARE(UserBits(), UserBits::fromText("00000000"));
    QVERIFY(UserBits() != UserBits::fromText("00000001"));
}

QTEST_APPLESS_MAIN(TestUserBits)
#include "tst_user_bits.moc"
