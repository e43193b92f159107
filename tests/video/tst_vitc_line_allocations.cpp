// The VITC line is built for every frame of a movie: from the frame's count to its line, the
// path asks the heap for nothing. Every operator new of this program is counted.

#include "timecode/bcd_label.h"
#include "timecode/timecode.h"
#include "timecode/user_bits.h"
#include "video/vitc_line.h"

#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations { 0 };

} // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

class TestVitcLineAllocations : public QObject {
    Q_OBJECT
private slots:
    void noAllocationPerFrame_data();
    void noAllocationPerFrame();
};

void TestVitcLineAllocations::noAllocationPerFrame_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("userBits");
    for (const FrameRate& rate : frame_rates::all()) {
        const std::string value(rate.value);
        QTest::newRow(value.c_str()) << QString::fromStdString(value) << "1A2B3C4D";
    }
    QTest::newRow("25, all user bits set") << "25"
                                           << "FFFFFFFF";
}

// Across the first minutes of the day at each rate (drop-frame minutes included), with the
// clip's user bits read once before.
void TestVitcLineAllocations::noAllocationPerFrame()
{
    QFETCH(QString, rate);
    QFETCH(QString, userBits);
    const FrameRate& row = *frame_rates::find(rate.toStdString());
    const Timecode labels(row.value, int64_t { 0 });
    const UserBits bits = UserBits::fromText(userBits.toStdString());
    const Rate counting = Rate::of(row);
    const int64_t frames = int64_t(row.framesPerSecond) * 60 * 11;
    unsigned checkBits = 0;

    const long before = allocations;
    for (int64_t frame = 0; frame < frames; ++frame) {
        const TimecodeDigits digits = labels.frames_to_tc(frame);
        const VitcLine line = generateBitlist(
            wordLabel(digits, counting), row.dropFrame(), bits, secondOfPair(digits, counting), row.family);
        checkBits += line[vitcBitCount - 1];
    }
    const long made = allocations - before;

    QCOMPARE(made, 0L);
    QVERIFY(checkBits > 0); // the lines were read
}

QTEST_APPLESS_MAIN(TestVitcLineAllocations)
#include "tst_vitc_line_allocations.moc"
