// libavutil's timecode printer as an independent oracle: for every frame of a whole day our
// text must equal what it prints, and reading our text back must give the frame again.

#include "timecode/timecode.h"

#include <QtTest>

extern "C" {
#include <libavutil/timecode.h>
}

// Registers the libavutil struct with Qt's type system so that a test table can hold it as a
// column. It has to stand at file scope, ahead of the functions that use the type.
Q_DECLARE_METATYPE(AVRational)

class TestTimecodeLibavutil : public QObject {
    Q_OBJECT
private slots:
    void wholeDayMatches_data();
    void wholeDayMatches();
};

void TestTimecodeLibavutil::wholeDayMatches_data()
{
    QTest::addColumn<QString>("rate");
    // The oracle needs the exact ratio, while our class takes the short text. Each row must name
    // the same rate in both forms.
    QTest::addColumn<AVRational>("exactRate");
    QTest::addColumn<bool>("dropFrame");
    QTest::addColumn<int>("dayLength");
    QTest::newRow("23.976") << "23.976" << AVRational { 24000, 1001 } << false << 2073600;
    QTest::newRow("24") << "24" << AVRational { 24, 1 } << false << 2073600;
    QTest::newRow("25") << "25" << AVRational { 25, 1 } << false << 2160000;
    QTest::newRow("29.97") << "29.97" << AVRational { 30000, 1001 } << false << 2592000;
    QTest::newRow("29.97d") << "29.97d" << AVRational { 30000, 1001 } << true << 2589408;
    QTest::newRow("30") << "30" << AVRational { 30, 1 } << false << 2592000;
    QTest::newRow("47.952") << "47.952" << AVRational { 48000, 1001 } << false << 4147200;
    QTest::newRow("48") << "48" << AVRational { 48, 1 } << false << 4147200;
    QTest::newRow("50") << "50" << AVRational { 50, 1 } << false << 4320000;
    QTest::newRow("59.94") << "59.94" << AVRational { 60000, 1001 } << false << 5184000;
    // 60 × 86400 - 4 × 1296 = 5178816: four labels go in each minute that is not a multiple of
    // ten.
    QTest::newRow("59.94d") << "59.94d" << AVRational { 60000, 1001 } << true << 5178816;
    QTest::newRow("60") << "60" << AVRational { 60, 1 } << false << 5184000;
}

void TestTimecodeLibavutil::wholeDayMatches()
{
    QFETCH(QString, rate);
    QFETCH(AVRational, exactRate);
    QFETCH(bool, dropFrame);
    QFETCH(int, dayLength);
    const std::string ourRate = rate.toStdString();

    AVTimecode oracle;
    // Without the 24-hour flag libavutil would go on to hour 24 at the end of the day, and the
    // last pass of the loop would differ.
    const int flags = AV_TIMECODE_FLAG_24HOURSMAX | (dropFrame ? AV_TIMECODE_FLAG_DROPFRAME : 0);
    // The start frame is 0, so the frame number passed in later is the position in the day itself.
    QCOMPARE(av_timecode_init(&oracle, exactRate, flags, 0, nullptr), 0);
    Timecode reader(ourRate);
    // The loop bound comes from the row, so it is first checked against our own day length.
    QCOMPARE(reader.dayLength(), int64_t { dayLength });

    char theirs[AV_TIMECODE_STR_SIZE];
    char ours[16];
    // One frame past the day: both wrap to midnight there.
    for (int frame = 0; frame <= dayLength; ++frame) {
        av_timecode_make_string(&oracle, theirs, frame);
        // The text is used by the length returned, with no terminating zero assumed; HH:MM:SS:FF
        // takes 11 of the 16 bytes.
        const size_t length = Timecode(ourRate, int64_t { frame }).writeText(ours, sizeof ours);
        // The separator is compared as well, a semicolon for drop-frame. The failure message is
        // built only on a mismatch, which matters over as many as 5184001 passes.
        if (std::string_view(ours, length) != theirs)
            QFAIL(qPrintable(QString("frame %1: ours %2, libavutil %3")
                                 .arg(frame)
                                 .arg(QLatin1String(ours, int(length)), QLatin1String(theirs))));
        const int64_t readBack = reader.tc_to_frames(std::string_view(ours, length));
        // The text after the last frame is midnight and reads back as 0, so the expected frame is
        // taken modulo the day.
        if (readBack != frame % dayLength)
            QFAIL(qPrintable(QString("%1 reads back as frame %2, not %3")
                                 .arg(QLatin1String(ours, int(length)))
                                 .arg(readBack)
                                 .arg(frame % dayLength)));
    }
}

QTEST_APPLESS_MAIN(TestTimecodeLibavutil)
#include "tst_timecode_libavutil.moc"
