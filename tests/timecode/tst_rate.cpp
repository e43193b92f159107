/*
 * Checks how frame-rate texts are read into a Rate or refused with a reason, and that Timecode
 * agrees with the result. Tests with a _data partner run once per row of that table and fetch its
 * cells by column name. The others walk the built-in frame-rate table and hold each row's rate,
 * and labels counted with it, against what the row's text reads as. Refusals are checked both as
 * returned reasons and as exceptions from the throwing constructors.
 */
#include "base/std_text.h"
#include "timecode/rate.h"
#include "timecode/timecode.h"

#include <QtTest>

class TstRate : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("framerate");
        QTest::addColumn<int>("integerRate");
        // Labels skipped at the start of a dropping minute; 0 means the rate is not drop-frame.
        QTest::addColumn<int>("dropCount");
        QTest::addColumn<bool>("msFrame");
        QTest::addColumn<bool>("pulledDown");
        QTest::addColumn<QString>("row"); // the table value, "" for none
        // The rows below expect 0 wherever no table row is named, even when the rate counts the
        // same as a listed one.
        QTest::addColumn<qint64>("numerator");
        // For 29.97d, ten minutes hold 30 * 600 = 18000 labels, less 2 in nine of the ten minutes,
        // which gives 17982. A dropping minute holds 30 * 60 - 2 = 1798.
        QTest::addColumn<qint64>("framesPerTenMinutes");
        QTest::addColumn<qint64>("framesPerDroppingMinute");
        // clang-format off
        QTest::newRow("29.97d: ST 12-1 blocks of 17982")
            << "29.97d" << "29.97" << 30 << 2 << false << true << "29.97d" << 30000LL << 17982LL << 1798LL;
        // The table value is spelled with a small d, so this row shows that the case of the mark
        // does not matter when the table is searched.
        QTest::newRow("upper-case mark names the row")
            << "29.97D" << "29.97" << 30 << 2 << false << true << "29.97d" << 30000LL << 17982LL << 1798LL;
        // The mark is accepted in front too and gives the same counts, but this spelling finds no
        // table row, hence the empty row and the 0 numerator.
        QTest::newRow("a leading mark counts alike, names no row")
            << "d29.97" << "29.97" << 30 << 2 << false << true << "" << 0LL << 17982LL << 1798LL;
        // Four labels go at each dropping minute: 36000 - 9 * 4 = 35964 in ten minutes and 3600 -
        // 4 = 3596 in one.
        QTest::newRow("59.94d drops 4")
            << "59.94d" << "59.94" << 60 << 4 << false << true << "59.94d" << 60000LL << 35964LL << 3596LL;
        QTest::newRow("59.94")
            << "59.94" << "59.94" << 60 << 0 << false << true << "59.94" << 60000LL << 36000LL << 3600LL;
        // Labels count up to the whole rate above the real one: 48 * 600 = 28800 in ten minutes.
        QTest::newRow("47.952 labels 48")
            << "47.952" << "47.952" << 48 << 0 << false << true << "47.952" << 48000LL << 28800LL << 2880LL;
        QTest::newRow("25")
            << "25" << "25" << 25 << 0 << false << false << "25" << 25LL << 15000LL << 1500LL;
        // 30000 / 1001 is 29.97003, so the rate text becomes "29.97". The counts and the
        // pulled-down flag follow from that, while the table row does not.
        QTest::newRow("a fraction counts as the rate it rounds to")
            << "30000/1001" << "29.97" << 30 << 0 << false << true << "" << 0LL << 18000LL << 1800LL;
        QTest::newRow("a fraction with the mark")
            << "60000/1001d" << "59.94" << 60 << 4 << false << true << "" << 0LL << 35964LL << 3596LL;
        // Equal in number to a listed rate is not enough to be given its row: the text itself has
        // to match.
        QTest::newRow("25/1 is 25 counted, not the value 25")
            << "25/1" << "25" << 25 << 0 << false << false << "" << 0LL << 15000LL << 1500LL;
        // The integer rate is cut to 23, yet ten minutes take the real rate, 23.98 * 600 = 14388,
        // and the minute figure is 24 * 60 = 1440. The three figures cannot be derived from one
        // another here.
        QTest::newRow("23.98 truncates and is not pulled down")
            << "23.98" << "23.98" << 23 << 0 << false << false << "" << 0LL << 14388LL << 1440LL;
        // Again ten minutes use the real rate, 12.5 * 600 = 7500, while the minute figure is 12 *
        // 60 = 720.
        QTest::newRow("12.5 truncates")
            << "12.5" << "12.5" << 12 << 0 << false << false << "" << 0LL << 7500LL << 720LL;
        // The mark takes 2 from the minute figure, 1500 - 2 = 1498, but the ten-minute figure
        // stays at the full 25 * 600 = 15000.
        QTest::newRow("25d: drop count from the number")
            << "25d" << "25" << 25 << 2 << false << false << "" << 0LL << 15000LL << 1498LL;
        // Milliseconds are counted as frames at 1000 a second, and the rate text is the number,
        // not "ms".
        QTest::newRow("ms")
            << "ms" << "1000" << 1000 << 0 << true << false << "" << 0LL << 600000LL << 60000LL;
        QTest::newRow("1000 is ms")
            << "1000" << "1000" << 1000 << 0 << true << false << "" << 0LL << 600000LL << 60000LL;
        // clang-format on
    }
    void parse()
    {
        QFETCH(QString, text);
        const Expected<Rate> rate = Rate::parse(text.toStdString());
        QVERIFY(rate);
        // QTEST looks up the expected cell by the column's name, so these names have to match the
        // ones added in parse_data().
        QTEST(toQt(rate->framerate()), "framerate");
        // The exact text keeps the mark and its case as typed, whereas framerate() above has
        // dropped the mark and worked out any fraction.
        QCOMPARE(toQt(rate->exactText()), text);
        QTEST(rate->integerRate(), "integerRate");
        QTEST(rate->dropCount(), "dropCount");
        // Drop-frame has no column of its own because it must follow from the drop count.
        QCOMPARE(rate->dropFrame(), rate->dropCount() > 0);
        QTEST(rate->msFrame(), "msFrame");
        QTEST(rate->pulledDown(), "pulledDown");
        // row() is null for a rate outside the table; the empty text stands for that in the data.
        QTEST(rate->row() ? toQt(rate->row()->value) : QString(), "row");
        QTEST(qint64(rate->numerator()), "numerator");
        QTEST(qint64(rate->framesPerTenMinutes()), "framesPerTenMinutes");
        QTEST(qint64(rate->framesPerDroppingMinute()), "framesPerDroppingMinute");
    }

    void unusable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("same") << "same"
                              << "Unusable frame rate \"same\".";
        QTest::newRow("empty") << ""
                               << "Unusable frame rate \"\".";
        QTest::newRow("frames") << "frames"
                                << "Unusable frame rate \"frames\".";
        QTest::newRow("negative") << "-25"
                                  << "Unusable frame rate \"-25\".";
        // The lower limit is on frames per second, not on fractions: 12.5 is accepted above.
        QTest::newRow("under one frame a second") << "0.5"
                                                  << "Unusable frame rate \"0.5\".";
        // A zero denominator has to be refused as text, before any division gives a rate.
        QTest::newRow("zero denominator") << "25/0"
                                          << "Unusable frame rate \"25/0\".";
        // One above the highest rate accepted, 1000, and the only refusal here whose reason adds
        // an explanation.
        QTest::newRow("faster than ms") << "1001"
                                        << "Unusable frame rate \"1001\": more than 1000 frames per second.";
        QTest::newRow("longer than the value keeps") << "25.0000000000000000000000"
                                                     << "Unusable frame rate \"25.0000000000000000000000\".";
        // With the mark in front, the text and the rate text count together against the limit, so
        // this one is refused although it is shorter than the row above.
        QTest::newRow("its text and rate text longer than the value keeps")
            << "d25.000000000000"
            << "Unusable frame rate \"d25.000000000000\".";
    }
    void unusable()
    {
        QFETCH(QString, text);
        const Expected<Rate> rate = Rate::parse(text.toStdString());
        QVERIFY(!rate);
        QTEST(QString::fromStdString(rate.error()), "reason");
        // The throwing constructor gives the same reason.
        QVERIFY_EXCEPTION_THROWN(Timecode(text.toStdString()), TimecodeError);
        // The macro above checks only the exception's type, so the constructor runs a second time
        // to read the message. If nothing were thrown, this block would pass silently, but the
        // macro would already have failed.
        try {
            Timecode(text.toStdString());
        } catch (const TimecodeError& error) {
            QTEST(QString::fromUtf8(error.what()), "reason");
        }
    }

    // A trailing mark leaves the rate text inside the text: the longest text fits either way.
    void longestTextKept_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("framerate");
        // Both rows add four characters to the zeros, "25.0" in one and "25." with "d" in the
        // other, so each text is exactly maxTextLength long.
        const QString zeros(int(Rate::maxTextLength) - 4, QLatin1Char('0'));
        QTest::newRow("no mark") << "25.0" + zeros << "25.0" + zeros;
        QTest::newRow("a trailing mark") << "25." + zeros + "d"
                                         << "25." + zeros;
    }
    void longestTextKept()
    {
        QFETCH(QString, text);
        // Guards the data: a text shorter than the limit would pass without testing it.
        QCOMPARE(size_t(text.size()), Rate::maxTextLength);
        const Expected<Rate> rate = Rate::parse(text.toStdString());
        QVERIFY(rate);
        QCOMPARE(toQt(rate->exactText()), text);
        QTEST(toQt(rate->framerate()), "framerate");
        QCOMPARE(rate->integerRate(), 25);
    }

    // A rate made from a row, which reads no text, is the rate its value reads as.
    void rowMatchesItsValue()
    {
        for (const FrameRate& row : frame_rates::all()) {
            const Rate made = Rate::of(row);
            const Expected<Rate> read = Rate::parse(row.value);
            QVERIFY(read);
            QVERIFY(made == *read);
            // Addresses are compared, so both ways of making the rate must point at the table's
            // own entry and not at a copy.
            QCOMPARE(made.row(), &row);
            QCOMPARE(read->row(), &row);
            QCOMPARE(made.exactText(), read->exactText());
            QCOMPARE(made.realRate(), read->realRate());
            QCOMPARE(made.integerRate(), read->integerRate());
            QCOMPARE(made.dropCount(), read->dropCount());
            QCOMPARE(made.pulledDown(), read->pulledDown());
            QCOMPARE(made.framesPerTenMinutes(), read->framesPerTenMinutes());
            QCOMPARE(made.framesPerDroppingMinute(), read->framesPerDroppingMinute());
            QCOMPARE(made.framePairs(), row.framePairs);
            QCOMPARE(made.family(), row.family);
            // The day length is the frame number of the label 24:00:00:00. At 29.97d that is 144
            // ten-minute blocks of 17982, or 2589408 frames; at 25 it is 2160000.
            QCOMPARE(made.dayLength(), Timecode(row.value, "24:00:00:00").frame_number());
        }
    }

    // The expected answers fit a comparison of the rate text and drop count. Spellings that lead
    // to the same rate text are equal, even if only one names a table row, but "25" and "25.0"
    // keep different rate texts and so differ.
    void equality_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("mark in either case") << "29.97d"
                                             << "29.97D" << true;
        QTest::newRow("drop-frame or not") << "29.97d"
                                           << "29.97" << false;
        QTest::newRow("a fraction and its rounding") << "30000/1001"
                                                     << "29.97" << true;
        QTest::newRow("another spelling of the number") << "25"
                                                        << "25.0" << false;
        QTest::newRow("ms and 1000") << "ms"
                                     << "1000" << true;
    }
    void equality()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        // Both results are dereferenced unchecked, so the table may hold only usable rates.
        QCOMPARE(*Rate::parse(a.toStdString()) == *Rate::parse(b.toStdString()), equal);
        QCOMPARE(*Rate::parse(a.toStdString()) != *Rate::parse(b.toStdString()), !equal);
    }

    void timecodeFromText_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<bool>("fraction");
        QTest::addColumn<QString>("reason"); // empty when read
        // Labels 00 and 01 are skipped at the start of minute one, so ;02 is frame 60 * 30 + 2 - 2
        // = 1800.
        QTest::newRow("drop-frame minute") << "29.97d"
                                           << "00:01:00;02" << 1800LL << false << "";
        // Three digits after a point are a part of a second, not a frame label: 1.040 * 25 = 26.
        QTest::newRow("a fraction of a second") << "25"
                                                << "00:00:01.040" << 26LL << true << "";
        QTest::newRow("unreadable") << "25"
                                    << "01:xx:00:00" << 0LL << false
                                    << "Unreadable timecode \"01:xx:00:00\".";
        // The hours are all digits, but times 90000 frames an hour they exceed 64 bits; the text
        // must be refused, not wrapped round to some other frame.
        QTest::newRow("beyond the count's range") << "25"
                                                  << "99999999999999999:00:00:00" << 0LL << false
                                                  << "Unreadable timecode \"99999999999999999:00:00:00\".";
        // Both texts are unusable, and the rate's reason is the one reported.
        QTest::newRow("an unusable rate first") << "same"
                                                << "xx" << 0LL << false << "Unusable frame rate \"same\".";
    }
    void timecodeFromText()
    {
        QFETCH(QString, rate);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        const Expected<Timecode> value = Timecode::parse(rate.toStdString(), text.toStdString());
        QCOMPARE(value.has_value(), reason.isEmpty());
        // Refused texts end here, so the frame count and fraction in their rows are fillers that
        // are not compared.
        if (!value) {
            QCOMPARE(QString::fromStdString(value.error()), reason);
            return;
        }
        QTEST(qint64(value->frame_number()), "frames");
        QTEST(value->fraction_frame(), "fraction");
        QCOMPARE(toQt(value->rate().exactText()), rate);
        // What the throwing constructor reads.
        const Timecode thrown(rate.toStdString(), text.toStdString());
        QCOMPARE(thrown.frame_number(), value->frame_number());
        QCOMPARE(QString::fromStdString(thrown.text()), QString::fromStdString(value->text()));
    }

    // Labels made from a row print as those made from its value.
    void fromFramesPrintsAsText()
    {
        // At 29.97d, 1799 and 1800 lie on either side of the first skipped labels (00:00:59;29 and
        // 00:01:00;02), and 17982 is the first frame of minute ten, where none are skipped. -1
        // covers counts below zero.
        for (const FrameRate& row : frame_rates::all())
            for (const int64_t frame : { int64_t { 0 }, int64_t { 1799 }, int64_t { 1800 }, int64_t { 17982 },
                     int64_t { -1 }, int64_t { 5178240 } }) {
                const Timecode made = Timecode::fromFrames(Rate::of(row), frame);
                const Timecode read(row.value, frame);
                QCOMPARE(QString::fromStdString(made.text()), QString::fromStdString(read.text()));
                QCOMPARE(made.sam(), read.sam());
                QVERIFY(made == read);
            }
    }
};

QTEST_APPLESS_MAIN(TstRate)
#include "tst_rate.moc"
