/*
 * Checks that FrameQueue gives out its painted frames in the order of the run list, with the grey
 * of the painter's own picture, and that it ends promptly while frames are left. The tests build a
 * painter, then a queue over some runs, and poll take() until a frame is ready. Painter and
 * callback counter are declared before the queue, so they outlive it.
 */
#include "timecode/timecode.h"
#include "video/frame_queue.h"
#include "vitc_line_of.h"

#include <QtTest>

#include <atomic>

namespace {

Rate rate(const char* value)
{
    return Rate::of(*frame_rates::find(value));
}

FrameSettings smallFrame()
{
    FrameSettings settings;
    settings.width = 180;
    settings.height = 60;
    return settings;
}

// Every frame of the queue, in the order take() gives them.
QVector<FrameQueue::Frame> takeAll(FrameQueue& queue)
{
    QVector<FrameQueue::Frame> frames;
    FrameQueue::Frame frame;
    // A false from take() means here that the next frame is not ready yet. The loop ends on the
    // count alone, so it needs a queue nothing was taken from before.
    while (frames.size() < queue.total()) {
        if (queue.take(frame))
            frames << frame;
        else
            QTest::qWait(1);
    }
    return frames;
}

} // namespace

// Lets a QVector of FrameRun be a test data column; the macro has to stand outside every
// namespace.
Q_DECLARE_METATYPE(FrameRun)

class TestFrameQueue : public QObject {
    Q_OBJECT
private slots:
    void framesInOrder_data();
    void framesInOrder();
    void greyOfThePaintersPicture();
    void stopsWithFramesWaiting();
    void nothingToPaint();
};

void TestFrameQueue::framesInOrder_data()
{
    QTest::addColumn<QVector<FrameRun>>("runs");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QStringList>("timecodes");
    // 25 * 3600 - 2 = 89998 is two frames short of the hour, so the four frames cross it.
    QTest::newRow("one clip, queue of one")
        << QVector<FrameRun> { { rate("25"), 25 * 3600 - 2, 4, UserBits() } } << 1
        << QStringList { "00:59:59:23", "00:59:59:24", "01:00:00:00", "01:00:00:01" };
    // 1797 = 59 * 30 + 27 gives 00:00:59;27; the second run starts one frame later, inside the
    // first.
    QTest::newRow("all in one: clips in list order, a frame twice") << QVector<FrameRun> {
        { rate("29.97d"), 1797, 3, UserBits() }, { rate("29.97d"), 1798, 2, UserBits::fromText("FFFFFFFF") }
    } << 0 << QStringList { "00:00:59;27", "00:00:59;28", "00:00:59;29", "00:00:59;28", "00:00:59;29" };
}

// The workers race, the frames come out in their order, each run's first one marked.
void TestFrameQueue::framesInOrder()
{
    QFETCH(QVector<FrameRun>, runs);
    QFETCH(int, capacity);
    QFETCH(QStringList, timecodes);
    const FramePainter painter(smallFrame());
    std::atomic<int> readyCalls { 0 };
    FrameQueue queue(
        painter, runs, [&] { ++readyCalls; }, capacity);
    QCOMPARE(queue.total(), timecodes.size());

    const QVector<FrameQueue::Frame> frames = takeAll(queue);
    QStringList taken;
    int firstRun = 0;
    for (int i = 0; i < frames.size(); ++i) {
        taken << frames[i].timecode;
        QCOMPARE(frames[i].firstOfRun, i == 0 || frames[i].run != frames[i - 1].run);
        firstRun += frames[i].firstOfRun;
    }
    QCOMPARE(taken, timecodes);
    QCOMPARE(firstRun, runs.size());
    QCOMPARE(queue.taken(), queue.total());
    QVERIFY(readyCalls > 0);
    FrameQueue::Frame after;
    QVERIFY(!queue.take(after));
}

void TestFrameQueue::greyOfThePaintersPicture()
{
    const FramePainter painter(smallFrame());
    std::atomic<int> readyCalls { 0 };
    // 900000 / 25 = 36000 seconds, so the two frames start at 10:00:00:00.
    FrameQueue queue(
        painter, { { rate("25"), 900000, 2, UserBits::fromText("1234ABCD") } }, [&] { ++readyCalls; });
    const QVector<FrameQueue::Frame> frames = takeAll(queue);
    for (const FrameQueue::Frame& frame : frames) {
        const QImage picture = painter.paint(lineOf(frame.timecode, "1234ABCD"), frame.timecode, "1234ABCD");
        // One element per pixel, rows without padding: this is what makes y * width + x the right
        // index below.
        QCOMPARE(frame.pixels.size(), picture.width() * picture.height());
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                QCOMPARE(uchar(frame.pixels[y * picture.width() + x]), uchar(qGray(picture.pixel(x, y))));
    }
}

// An encoder that stops taking (FFmpeg ended) leaves workers waiting for room: the queue
// still ends at once.
void TestFrameQueue::stopsWithFramesWaiting()
{
    const FramePainter painter(smallFrame());
    QElapsedTimer clock;
    clock.start();
    {
        // One hour of frames against a capacity of 2. The inner block ends the queue's life, so
        // the clock also covers its destructor.
        FrameQueue queue(painter, { { rate("25"), 0, 90000, UserBits() } }, {}, 2);
        FrameQueue::Frame frame;
        QDeadlineTimer deadline(60000);
        bool took = false;
        while (!(took = queue.take(frame)) && !deadline.hasExpired())
            QTest::qWait(1);
        QVERIFY(took);
    }
    // The first frame may take up to 60 seconds, which leaves about ten for the destructor.
    QVERIFY(clock.elapsed() < 70000);
}

void TestFrameQueue::nothingToPaint()
{
    const FramePainter painter(smallFrame());
    FrameQueue queue(painter, {}, {});
    FrameQueue::Frame frame;
    QCOMPARE(queue.total(), 0);
    QVERIFY(!queue.take(frame));
}

QTEST_MAIN(TestFrameQueue)
#include "tst_frame_queue.moc"
