/*
 * Pins how Timecode turns a rate and a label, frame number, time in seconds or sample count into a
 * frame count, and how it prints that count again. The count is the state the tests look at: it
 * may be negative or exceed a day, and only the printed text wraps at 24 hours. Drop-frame rates
 * skip labels and not frames, which is where most of the worked numbers below come from. Tables of
 * rows feed the slots of the same name, and the later slots check single cases directly.
 */
#include "timecode/timecode.h"

#include <QtTest>

class TestTimecode : public QObject {
    Q_OBJECT
private slots:
    void printsFrame_data();
    void printsFrame();
    void readsText_data();
    void readsText();
    void rates_data();
    void rates();
    void unusableInput_data();
    void unusableInput();
    void arithmetic();
    void dayBoundary_data();
    void dayBoundary();
    void unsupportedOperand();
    void comparisons();
    void samplePosition_data();
    void samplePosition();
    void seconds();
    void fractionAndMilliseconds();
};

void TestTimecode::printsFrame_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<QString>("text");
    QTest::newRow("29.97d last frame of minute 0") << "29.97d" << 1799LL << "00:00:59;29";
    // Minute 0 holds 60 × 30 = 1800 frames, numbered 0 to 1799. Frame 1800 therefore opens minute
    // 1, whose first two labels do not exist.
    QTest::newRow("29.97d minute 1 skips 00 and 01") << "29.97d" << 1800LL << "00:01:00;02";
    // A minute that skips two labels has 1798 frames, so minute 2 starts at 1800 + 1798 = 3598.
    QTest::newRow("29.97d minute 2 skips too") << "29.97d" << 3598LL << "00:02:00;02";
    QTest::newRow("29.97d end of first ten minutes") << "29.97d" << 17981LL << "00:09:59;29";
    // Ten minutes hold 1800 + 9 × 1798 = 17982 frames. Minute 10 skips nothing, so its first label
    // is 00.
    QTest::newRow("29.97d minute 10 keeps 00") << "29.97d" << 17982LL << "00:10:00;00";
    QTest::newRow("29.97d minute 10 frame 2") << "29.97d" << 17984LL << "00:10:00;02";
    // One hour is 6 × 17982 = 107892 frames, and a day is 24 times that, 2589408.
    QTest::newRow("29.97d one hour") << "29.97d" << 107892LL << "01:00:00;00";
    QTest::newRow("29.97d last of day") << "29.97d" << 2589407LL << "23:59:59;29";
    QTest::newRow("29.97d wraps at day") << "29.97d" << 2589408LL << "00:00:00;00";
    // Negative counts wrap backwards from midnight, so the remainder must be brought into the
    // range of the day; the plain % of C++ would leave it negative.
    QTest::newRow("29.97d minus one") << "29.97d" << -1LL << "23:59:59;29";
    QTest::newRow("29.97 minus one") << "29.97" << -1LL << "23:59:59:29";
    QTest::newRow("23.976 last of day") << "23.976" << 2073599LL << "23:59:59:23";
    QTest::newRow("25 minus one") << "25" << -1LL << "23:59:59:24";
    // At 60 labels a second four are skipped: minute 0 ends with frame 3599 and frame 3600 is
    // labelled 04.
    QTest::newRow("59.94d minute 1 skips four") << "59.94d" << 3600LL << "00:01:00;04";
}

void TestTimecode::printsFrame()
{
    QFETCH(QString, rate);
    QFETCH(qint64, frame);
    QFETCH(QString, text);
    // qint64 is long long while int64_t may be long, so the braces convert to the exact type and
    // would refuse a narrowing one.
    QCOMPARE(QString::fromStdString(Timecode(rate.toStdString(), int64_t { frame }).text()), text);
}

void TestTimecode::readsText_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<QString>("printed");
    QTest::newRow("29.97d minute 1") << "29.97d"
                                     << "00:01:00;02" << 1800LL << "00:01:00;02";
    // A label that does not exist is still accepted. The count is 1 × 1800 + 0, less 2 for the one
    // skipping minute, which gives 1798 and so prints as a label of the minute before.
    QTest::newRow("29.97d skipped label 00") << "29.97d"
                                             << "00:01:00;00" << 1798LL << "00:00:59;28";
    QTest::newRow("29.97d skipped label, colon") << "29.97d"
                                                 << "00:01:00:00" << 1798LL << "00:00:59;28";
    QTest::newRow("29.97d skipped label 01") << "29.97d"
                                             << "00:01:00;01" << 1799LL << "00:00:59;29";
    // The count keeps the full day, 2589408, and is not reduced to 0; only the printed text goes
    // back to midnight.
    QTest::newRow("29.97d 24 hours") << "29.97d"
                                     << "24:00:00:00" << 2589408LL << "00:00:00;00";
    QTest::newRow("29.97 23:59") << "29.97"
                                 << "23:59:00:00" << 2590200LL << "23:59:00:00";
    QTest::newRow("29.97 last frame") << "29.97"
                                      << "23:59:59:29" << 2591999LL << "23:59:59:29";
    QTest::newRow("29.97 24 hours") << "29.97"
                                    << "24:00:00:00" << 2592000LL << "00:00:00:00";
    // The rate alone decides the counting: 60 × 30 + 2 = 1802 with nothing dropped, and the text
    // comes back with a colon.
    QTest::newRow("29.97 separator does not switch") << "29.97"
                                                     << "00:01:00;02" << 1802LL << "00:01:00:02";
    QTest::newRow("23.976 24 hours") << "23.976"
                                     << "24:00:00:00" << 2073600LL << "00:00:00:00";
    // Fields are not checked against their usual limits: 45 frames are 1 second and 20 frames.
    QTest::newRow("25 frames carry") << "25"
                                     << "00:00:00:45" << 45LL << "00:00:01:20";
    // (99 × 3600 + 99 × 60 + 99) × 25 + 99 = 9061074. Less four days of 2160000 that leaves
    // 421074, which prints as 04:40:42:24.
    QTest::newRow("25 all nines") << "25"
                                  << "99:99:99:99" << 9061074LL << "04:40:42:24";
    QTest::newRow("25 extra fields ignored") << "25"
                                             << "01:00:00:00:17" << 90000LL << "01:00:00:00";
}

void TestTimecode::readsText()
{
    QFETCH(QString, rate);
    QFETCH(QString, text);
    QFETCH(qint64, frame);
    QFETCH(QString, printed);
    const Timecode tc(rate.toStdString(), text.toStdString());
    // The count is checked before the text because wrapping hides whole days in the text.
    QCOMPARE(tc.frame_number(), frame);
    QCOMPARE(QString::fromStdString(tc.text()), printed);
}

void TestTimecode::rates_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("framerate");
    QTest::addColumn<int>("integerRate");
    QTest::addColumn<bool>("dropFrame");
    QTest::addColumn<qint64>("dayLength");
    QTest::newRow("23.976") << "23.976"
                            << "23.976" << 24 << false << 2073600LL;
    QTest::newRow("24") << "24"
                        << "24" << 24 << false << 2073600LL;
    QTest::newRow("25") << "25"
                        << "25" << 25 << false << 2160000LL;
    QTest::newRow("29.97") << "29.97"
                           << "29.97" << 30 << false << 2592000LL;
    // The mark is split off into the drop-frame flag, so the rate text is plain 29.97. The day
    // loses 2 labels in 1296 of its 1440 minutes: 2592000 - 2592 = 2589408.
    QTest::newRow("29.97d") << "29.97d"
                            << "29.97" << 30 << true << 2589408LL;
    QTest::newRow("29.97D upper-case mark") << "29.97D"
                                            << "29.97" << 30 << true << 2589408LL;
    QTest::newRow("30") << "30"
                        << "30" << 30 << false << 2592000LL;
    // Unlike frame_rates::find, the constructor accepts the ratio, and it reports the short text
    // of the matching rate.
    QTest::newRow("30000/1001") << "30000/1001"
                                << "29.97" << 30 << false << 2592000LL;
    QTest::newRow("25/1") << "25/1"
                          << "25" << 25 << false << 2160000LL;
    // 23.98 is not matched to 23.976 here. Its whole part, 23, becomes the labels a second,
    // whereas 23.976 labels 24.
    QTest::newRow("23.98 truncates") << "23.98"
                                     << "23.98" << 23 << false << 23LL * 86400;
    // In this mode a frame is a millisecond, so a day has 1000 × 86400 of them.
    QTest::newRow("ms") << "ms"
                        << "1000" << 1000 << false << 86400000LL;
    // Four labels are dropped in each of 24 × 54 = 1296 minutes.
    QTest::newRow("59.94d") << "59.94d"
                            << "59.94" << 60 << true << 60LL * 86400 - 4 * 1296;
    QTest::newRow("47.952 labels 48 frames") << "47.952"
                                             << "47.952" << 48 << false << 48LL * 86400;
    QTest::newRow("60000/1001") << "60000/1001"
                                << "59.94" << 60 << false << 60LL * 86400;
    QTest::newRow("12.5 truncates") << "12.5"
                                    << "12.5" << 12 << false << 12LL * 86400;
}

void TestTimecode::rates()
{
    QFETCH(QString, rate);
    QFETCH(QString, framerate);
    QFETCH(int, integerRate);
    QFETCH(bool, dropFrame);
    QFETCH(qint64, dayLength);
    const Timecode tc(rate.toStdString());
    QCOMPARE(QString::fromStdString(tc.framerate()), framerate);
    // The rate as it was passed in is kept unchanged beside the normalised text, down to an
    // upper-case mark.
    QCOMPARE(QString::fromStdString(tc.exactFramerate()), rate);
    QCOMPARE(tc.integerRate(), integerRate);
    QCOMPARE(tc.drop_frame(), dropFrame);
    QCOMPARE(tc.dayLength(), dayLength);
    QCOMPARE(tc.frame_number(), int64_t { 0 });
}

void TestTimecode::unusableInput_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("text");
    QTest::newRow("same") << "same"
                          << "";
    QTest::newRow("a word") << "fast"
                            << "";
    QTest::newRow("empty rate") << ""
                                << "";
    QTest::newRow("zero denominator") << "30/0"
                                      << "";
    QTest::newRow("zero rate") << "0"
                               << "";
    // Cut down to its whole part, as 12.5 is to 12, this rate would have 0 labels a second.
    QTest::newRow("below one frame a second") << "0.5"
                                              << "";
    // 1000 is the highest rate accepted, the one millisecond mode uses; this row lies just above
    // it.
    QTest::newRow("above millisecond mode") << "1000.01"
                                            << "";
    // 10^21 does not fit a 64-bit integer, so the size has to be checked before the number is
    // converted.
    QTest::newRow("absurd drop-frame rate") << "1000000000000000000000d"
                                            << "";
    QTest::newRow("absurd fraction") << "100000000000000000000/1"
                                     << "";
    // Too few fields are an error, although a fifth field is ignored.
    QTest::newRow("three fields") << "25"
                                  << "01:00:00";
    QTest::newRow("letters") << "25"
                             << "ab:cd:ef:gh";
    QTest::newRow("empty field") << "25"
                                 << "01::00:00";
    QTest::newRow("huge field") << "25"
                                << "99999999999999999999:00:00:00";
}

void TestTimecode::unusableInput()
{
    QFETCH(QString, rate);
    QFETCH(QString, text);
    // Only TimecodeError passes. An exception of another type, such as one escaping from a number
    // conversion in the standard library, fails the row.
    QVERIFY_EXCEPTION_THROWN(Timecode(rate.toStdString(), text.toStdString()), TimecodeError);
}

void TestTimecode::arithmetic()
{
    // This label is frame 1798, so two more frames reach 1800 and cross the skipped labels to
    // 00:01:00;02.
    const Timecode a("29.97d", "00:00:59;28");
    QCOMPARE((a + 2).text(), std::string("00:01:00;02"));
    QCOMPARE((a + Timecode("29.97d", int64_t { 2 })).frame_number(), int64_t { 1800 });

    // 90000 - 2070000 = -1980000: the count stays negative, and the text adds one day of 2160000
    // to get 180000, two hours.
    const Timecode difference = Timecode("25", "01:00:00:00") - Timecode("25", "23:00:00:00");
    QCOMPARE(difference.frame_number(), int64_t { -1980000 });
    QCOMPARE(difference.text(), std::string("02:00:00:00"));

    // The other operand's rate plays no part: its count is added as it stands.
    const Timecode mixed = Timecode("25", "00:00:01:00") + Timecode("30", "00:00:01:00");
    QCOMPARE(mixed.frame_number(), int64_t { 55 });
    QCOMPARE(mixed.text(), std::string("00:00:02:05"));

    Timecode stepped("25", int64_t { 10 });
    // next has to return the object itself. With a copy the second step would be lost and the
    // total would be 13, not 10 + 2 - 1 + 5 - 2 = 14.
    stepped.next().next();
    stepped.back();
    stepped.add_frames(5);
    stepped.sub_frames(2);
    QCOMPARE(stepped.frame_number(), int64_t { 14 });
    QCOMPARE(Timecode("29.97d", int64_t { 1800 }).mins(), int64_t { 1 });
    // The fields follow the printed label 00:01:00;02, so the frame field is 2 and not 0.
    QCOMPARE(Timecode("29.97d", int64_t { 1800 }).frs(), 2.0);
}

void TestTimecode::dayBoundary_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("midnight");
    for (const char* rate : { "23.976", "24", "25", "29.97", "30" })
        QTest::newRow(rate) << rate << "00:00:00:00";
    QTest::newRow("29.97d") << "29.97d"
                            << "00:00:00;00";
}

void TestTimecode::dayBoundary()
{
    QFETCH(QString, rate);
    QFETCH(QString, midnight);
    const std::string r = rate.toStdString();
    // The sum must land exactly on the day length: with drop-frame 23 × 107892 + 107892 = 2589408.
    // The count stays there while the text shows midnight.
    const Timecode end = Timecode(r, "23:00:00:00") + Timecode(r, "01:00:00:00");
    QCOMPARE(end.frame_number(), end.dayLength());
    QCOMPARE(QString::fromStdString(end.text()), midnight);
}

void TestTimecode::unsupportedOperand()
{
    // A real operand compiles and is refused at run time, so the test has to catch the exception.
    // The message is compared in full, including the type name.
    try {
        (void)(Timecode("25") + 1.5);
        QFAIL("a real number was accepted as a frame count");
    } catch (const TimecodeError& error) {
        QCOMPARE(QString(error.what()), QString("Type double not supported for arithmetic."));
    }
}

void TestTimecode::comparisons()
{
    const Timecode a("25", int64_t { 100 });
    QVERIFY(a == Timecode("25", int64_t { 100 }));
    QVERIFY(a != Timecode("30", int64_t { 100 }));
    // With different rates the counts are not compared: 100 is greater than 1, yet the result is
    // false.
    QVERIFY(!(a >= Timecode("30", int64_t { 1 })));
    QVERIFY(a >= Timecode("25", int64_t { 99 }));
    QVERIFY(a <= int64_t { 100 });
    // The drop-frame mark is not part of the rate text, so these compare by count.
    QVERIFY(Timecode("29.97d", int64_t { 5 }) == Timecode("29.97", int64_t { 5 }));
}

void TestTimecode::samplePosition_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<qint64>("sam");
    // Sample positions count from 1, at 48000 samples a second.
    QTest::newRow("zero") << "25"
                          << "00:00:00:00" << -1LL << 1LL;
    QTest::newRow("25 one hour") << "25"
                                 << "01:00:00:00" << -1LL << 172800001LL;
    QTest::newRow("24 one hour") << "24"
                                 << "01:00:00:00" << -1LL << 172800001LL;
    QTest::newRow("30 one hour") << "30"
                                 << "01:00:00:00" << -1LL << 172800001LL;
    // An hour of labels at a pulled-down rate lasts 3600 × 1.001 = 3603.6 seconds, or 172972800
    // samples, plus 1.
    QTest::newRow("23.976 one hour") << "23.976"
                                     << "01:00:00:00" << -1LL << 172972801LL;
    QTest::newRow("29.97 one hour") << "29.97"
                                    << "01:00:00:00" << -1LL << 172972801LL;
    // 107892 frames × 1601.6 samples = 172799827.2; the fraction is cut off and 1 is added.
    QTest::newRow("29.97d one hour") << "29.97d"
                                     << "01:00:00;00" << -1LL << 172799828LL;
    QTest::newRow("25 ten hours past 2^31") << "25"
                                            << "10:00:00:00" << -1LL << 1728000001LL;
    // The label is frame 150767 - 150 = 150617, since 75 of the 83 minutes passed skip two labels.
    // Times 1601.6 that is 241228187.2, hence 241228188.
    QTest::newRow("29.97d 01:23:45;17") << "29.97d"
                                        << "01:23:45;17" << -1LL << 241228188LL;
    QTest::newRow("25 frame 200") << "25"
                                  << "" << 200LL << 384001LL;
    // Exact arithmetic would give 201 × 1920 + 1 = 385921, and the row holds the value one lower.
    // The row for frame 5 at 29.97 does the same with 8008, so a change to integer arithmetic
    // would alter both.
    QTest::newRow("25 frame 201 falls short") << "25"
                                              << "" << 201LL << 385920LL;
    QTest::newRow("29.97 frame 1") << "29.97"
                                   << "" << 1LL << 1602LL;
    QTest::newRow("29.97 frame 5") << "29.97"
                                   << "" << 5LL << 8008LL;
}

void TestTimecode::samplePosition()
{
    QFETCH(QString, rate);
    QFETCH(QString, text);
    QFETCH(qint64, frame);
    QFETCH(qint64, sam);
    // A row without a time text is built from its frame number; the -1 in the other rows is not
    // read.
    const Timecode tc = text.isEmpty() ? Timecode(rate.toStdString(), int64_t { frame })
                                       : Timecode(rate.toStdString(), text.toStdString());
    QCOMPARE(tc.sam(), sam);
}

void TestTimecode::seconds()
{
    QCOMPARE(Timecode("25", "01:00:00:00").secs(), 3600.0);
    QVERIFY(qFuzzyCompare(Timecode("29.97", "01:00:00:00").secs(), 3603.6));
    // Outside the table, a rate a hair under a whole number × 1000/1001 is pulled down; others not.
    QVERIFY(qFuzzyCompare(Timecode("59.94", "01:00:00:00").secs(), 3603.6));
    // An hour of labels is 12 × 3600 = 43200 frames, and the seconds divide by the same 12;
    // dividing by 12.5 would give 3456.
    QCOMPARE(Timecode("12.5", "01:00:00:00").secs(), 3600.0);
    QCOMPARE(Timecode("29.97", std::string_view {}, 1.001).frame_number(), int64_t { 30 });
    // 30 seconds are 30 × 30000/1001 = 899.1 frames, and the part frame is cut off. At 25, half a
    // second likewise gives 12 and not 13.
    QCOMPARE(Timecode("29.97", std::string_view {}, 30.0).frame_number(), int64_t { 899 });
    QCOMPARE(Timecode("25", std::string_view {}, 0.5).frame_number(), int64_t { 12 });
    // The last argument is a count of samples: 48000 make one second at 48 kHz, which is 25
    // frames.
    QCOMPARE(Timecode("25", std::string_view {}, std::nullopt, std::nullopt, 48000.0).frame_number(),
        int64_t { 25 });
}

void TestTimecode::fractionAndMilliseconds()
{
    // A dot before the last field makes it a fraction of a second: 1.040 × 25 = 26 frames. The
    // object remembers this form and prints it again instead of a frame field.
    Timecode fraction("25", "00:00:01.040");
    QCOMPARE(fraction.frame_number(), int64_t { 26 });
    QVERIFY(fraction.fraction_frame());
    QCOMPARE(fraction.text(), std::string("00:00:01.040"));

    const Timecode ms("ms", "00:11:01.040");
    // 11 × 60000 + 1040 = 661040, with one frame for each millisecond.
    QCOMPARE(ms.frame_number(), int64_t { 661040 });
    QCOMPARE(ms.text(), std::string("00:11:01.040"));
}

QTEST_APPLESS_MAIN(TestTimecode)
#include "tst_timecode.moc"
