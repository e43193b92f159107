/*
 * Pins the table of frame rates and the ways into it: by its text, by a measured number, and by
 * switching a rate between drop-frame and non-drop counting. Qt Test runs each slot once for each
 * row that the function of the same name ending in _data adds. The lookups return a pointer into
 * the table or null, and the slots turn null into a null QString. That compares equal to an empty
 * text, so an empty last column means that no rate may be found.
 */
#include "timecode/frame_rate.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TstFrameRate : public QObject {
    Q_OBJECT

private slots:
    void find_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("found");
        QTest::newRow("23.976") << "23.976"
                                << "23.976";
        // The mark is matched in either case, but the row found carries the lower-case form.
        QTest::newRow("drop-frame mark upper case") << "29.97D"
                                                    << "29.97d";
        QTest::newRow("non-drop 29.97") << "29.97"
                                        << "29.97";
        QTest::newRow("same is a setting, not a rate") << "same"
                                                       << "";
        QTest::newRow("drop-frame at 25 does not exist") << "25d"
                                                         << "";
        // This is the exact ratio of 29.97, yet find goes by the table's own text and returns
        // null.
        QTest::newRow("a rate written another way is not a value") << "30000/1001"
                                                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void find()
    {
        QFETCH(QString, value);
        QFETCH(QString, found);
        const FrameRate* rate = frame_rates::find(value.toStdString());
        // The text is built from pointer and length, so it does not rely on a terminating zero.
        QCOMPARE(rate ? QString::fromUtf8(rate->value.data(), int(rate->value.size())) : QString(), found);
    }

    void nearest_data()
    {
        QTest::addColumn<double>("measured");
        QTest::addColumn<bool>("dropFrame");
        QTest::addColumn<QString>("found");
        // 23.98 lies 0.004 from 23.976, so the match needs some tolerance, while 24.0 lies only
        // 0.024 away and must still get its own row.
        QTest::newRow("ALE 23.98") << 23.98 << false << "23.976";
        QTest::newRow("MediaInfo 23.976") << 23.976 << false << "23.976";
        QTest::newRow("24.000 is not 23.976") << 24.0 << false << "24";
        // The two 29.97 rows run at the same speed, so only the flag can tell them apart.
        QTest::newRow("29.970 with the flag") << 29.97 << true << "29.97d";
        QTest::newRow("29.970 without it") << 29.97 << false << "29.97";
        // The flag is a condition and not a hint: the answer is null, not the plain 25.
        QTest::newRow("25 cannot drop frames") << 25.0 << true << "";
        QTest::newRow("12.5 is no rate of ours") << 12.5 << false << "";
        // Ordered comparisons with NaN are false, so a search that only rejects distances that are
        // too large would let it through.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << "";
        QTest::newRow("negative") << -25.0 << false << "";
        QTest::newRow("ALE 47.95") << 47.95 << false << "47.952";
        QTest::newRow("48.000 is not 47.952") << 48.0 << false << "48";
        QTest::newRow("50.000") << 50.0 << false << "50";
        QTest::newRow("59.940 with the flag") << 59.94 << true << "59.94d";
        QTest::newRow("59.940 without it") << 59.94 << false << "59.94";
        QTest::newRow("60.000") << 60.0 << false << "60";
        QTest::newRow("50 cannot drop frames") << 50.0 << true << "";
        // A speed beyond the end of the table is not pulled back to 60.
        QTest::newRow("120 is above every rate") << 120.0 << false << "";
    }
    void nearest()
    {
        QFETCH(double, measured);
        QFETCH(bool, dropFrame);
        QFETCH(QString, found);
        const FrameRate* rate = frame_rates::nearest(measured, dropFrame);
        QCOMPARE(rate ? QString::fromUtf8(rate->value.data(), int(rate->value.size())) : QString(), found);
    }

    void withCounting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("dropFrame");
        QTest::addColumn<QString>("found");
        QTest::newRow("29.97 to drop-frame") << "29.97" << true << "29.97d";
        QTest::newRow("29.97d to non-drop-frame") << "29.97d" << false << "29.97";
        QTest::newRow("29.97d as it counts") << "29.97d" << true << "29.97d";
        QTest::newRow("25 as it counts") << "25" << false << "25";
        QTest::newRow("25 cannot drop frames") << "25" << true << "";
        // Being pulled down is necessary for drop-frame counting but not sufficient.
        QTest::newRow("23.976 is pulled down but cannot drop frames") << "23.976" << true << "";
        QTest::newRow("59.94 to drop-frame") << "59.94" << true << "59.94d";
        QTest::newRow("59.94d to non-drop-frame") << "59.94d" << false << "59.94";
        QTest::newRow("47.952 cannot drop frames") << "47.952" << true << "";
    }
    void withCounting()
    {
        QFETCH(QString, value);
        QFETCH(bool, dropFrame);
        QFETCH(QString, found);
        // The result of find is dereferenced unchecked, so each value in the rows must exist in
        // the table.
        const FrameRate* rate = frame_rates::withCounting(*frame_rates::find(value.toStdString()), dropFrame);
        QCOMPARE(rate ? QString::fromUtf8(rate->value.data(), int(rate->value.size())) : QString(), found);
    }

    void every_row_is_consistent()
    {
        // The loop must bind by reference, because the checks below compare addresses and a copy
        // would have a different one.
        for (const FrameRate& rate : frame_rates::all()) {
            const QString name = QString::fromUtf8(rate.value.data(), int(rate.value.size()));
            // This also fails when two rows share a text, as find can return only one of them.
            QVERIFY2(frame_rates::find(rate.value) == &rate, qPrintable(name));
            // The labelled frames a second are the exact rate rounded up.
            const int64_t rounded = (rate.numerator + rate.denominator - 1) / rate.denominator;
            // For 30000/1001 the integer division is 31000 / 1001 = 30; for 25/1 it is 25 / 1 =
            // 25.
            QVERIFY2(rounded == rate.framesPerSecond, qPrintable(name));
            QVERIFY2(!rate.dropFrame() || rate.pulledDown(), qPrintable(name));
            // 30 itself is not paired, while 47.952, which labels 48 frames a second, is.
            QCOMPARE(rate.framePairs, rate.framesPerSecond > 30);
            const double exact = double(rate.numerator) / double(rate.denominator);
            // The unrounded ratio, such as 23.976023..., must lead back to its own row, and the
            // flag must pick between rows of equal speed.
            QVERIFY2(frame_rates::nearest(exact, rate.dropFrame()) == &rate, qPrintable(name));
            QVERIFY2(frame_rates::withCounting(rate, rate.dropFrame()) == &rate, qPrintable(name));
            // A rate that counts with drop frames can be counted without them too.
            QVERIFY2(!rate.dropFrame() || frame_rates::withCounting(rate, false), qPrintable(name));
        }
    }

    void fasterThanAll_data()
    {
        QTest::addColumn<double>("fps");
        QTest::addColumn<bool>("tooFast");
        QTest::newRow("60") << 60.0 << false;
        // An excess of 0.01 still counts as 60, so a rounded measurement is not refused.
        QTest::newRow("60.01, a rounding of 60") << 60.01 << false;
        QTest::newRow("100") << 100.0 << true;
        QTest::newRow("119.88") << 119.88 << true;
        QTest::newRow("120") << 120.0 << true;
        QTest::newRow("25") << 25.0 << false;
    }

    void fasterThanAll()
    {
        QFETCH(double, fps);
        QFETCH(bool, tooFast);
        QCOMPARE(frame_rates::fasterThanAll(fps), tooFast);
        QCOMPARE(frame_rates::fastest().value, std::string_view("60"));
    }

    void rational()
    {
        // The ratio does not show the drop-frame mark, and a whole rate is written without a
        // denominator.
        QCOMPARE(frame_rates::find("29.97d")->rational(), std::string("30000/1001"));
        QCOMPARE(frame_rates::find("25")->rational(), std::string("25"));
        // The order is pinned too: a drop-frame rate stands before its non-drop twin.
        QCOMPARE(frame_rates::valueList(),
            std::string("23.976, 24, 25, 29.97d, 29.97, 30, 47.952, 48, 50, 59.94d, 59.94, 60"));
    }
};

QTEST_APPLESS_MAIN(TstFrameRate)
#include "tst_frame_rate.moc"
