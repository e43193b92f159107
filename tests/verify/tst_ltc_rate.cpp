/*
 * Checks how a measured speed of LTC words is matched to a nominal rate, and how a picture rate is
 * mapped to the LTC rate that goes with it. Above 30 frames a second one word covers two pictures,
 * so its rate is half the picture rate. The rows give speeds both as samples for each word and as
 * exact ratios.
 */
#include "ltc_rate.h"

#include <QtTest>

class TestLtcRate : public QObject {
    Q_OBJECT
private slots:
    void nearest_data();
    void nearest();
    void picture_data();
    void picture();
};

void TestLtcRate::nearest_data()
{
    QTest::addColumn<double>("measured");
    QTest::addColumn<bool>("dropFlag");
    QTest::addColumn<QString>("rateText");

    // 48000 / 2002 = 23.976..., the same as 24000/1001; the two samples more than at 24 are all
    // that separates the rates.
    QTest::newRow("2002 samples a word at 48 kHz") << 48000 / 2002.0 << false << "23.976";
    QTest::newRow("2000 samples a word") << 24.0 << false << "24";
    QTest::newRow("1764 samples a word at 44.1 kHz") << 44100 / 1764.0 << false << "25";
    QTest::newRow("1601.6 samples a word") << 48000 / 1601.6 << false << "29.97";
    QTest::newRow("1601.6 with the drop flag") << 48000 / 1601.6 << true << "29.97d";
    QTest::newRow("1600 samples a word") << 30.0 << false << "30";
    // The flag is dropped where the rate cannot use it, whereas frame_rates::nearest finds nothing
    // for 25 with the flag set.
    QTest::newRow("drop flag at 30 is not obeyed") << 30.0 << true << "30";
    // 0.02 too fast is still within the tolerance for 25.
    QTest::newRow("a little fast") << 25.02 << false << "25";
}

void TestLtcRate::nearest()
{
    QFETCH(double, measured);
    QFETCH(bool, dropFlag);
    QFETCH(QString, rateText);
    QCOMPARE(nearestLtcRate(measured, dropFlag).rateText(), rateText);
}

void TestLtcRate::picture_data()
{
    QTest::addColumn<double>("fps");
    QTest::addColumn<bool>("dropFrame");
    QTest::addColumn<bool>("pairs");
    QTest::addColumn<QString>("ltcRate");
    QTest::addColumn<QString>("pictureText");

    QTest::newRow("25") << 25.0 << false << false << "25"
                        << "25";
    QTest::newRow("29.97 drop-frame") << 30000 / 1001.0 << true << false << "29.97d"
                                      << "29.97d";
    QTest::newRow("50") << 50.0 << false << true << "25"
                        << "50";
    // Both halves keep the drop-frame counting: the picture is 59.94d and its words run at 29.97d.
    QTest::newRow("59.94 drop-frame") << 60000 / 1001.0 << true << true << "29.97d"
                                      << "59.94d";
    QTest::newRow("60") << 60.0 << false << true << "30"
                        << "60";
    QTest::newRow("47.952") << 48000 / 1001.0 << false << true << "23.976"
                            << "47.952";
}

void TestLtcRate::picture()
{
    QFETCH(double, fps);
    QFETCH(bool, dropFrame);
    QFETCH(bool, pairs);
    QFETCH(QString, ltcRate);
    QFETCH(QString, pictureText);
    const PictureRate rate = pictureRate(fps, dropFrame);
    QCOMPARE(rate.pairs, pairs);
    // The LTC rate and the picture's own rate are compared separately, since they differ whenever
    // frames are paired.
    QCOMPARE(rate.ltc.rateText(), ltcRate);
    QCOMPARE(rate.rateText, pictureText);
}

QTEST_GUILESS_MAIN(TestLtcRate)
#include "tst_ltc_rate.moc"
