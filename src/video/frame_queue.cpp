/*
 * Paints frames on several threads and hands them out in order. Each worker claims the next index,
 * paints it outside the lock into a reused buffer and puts it in a ring of slots, from which
 * take() moves the frames out by index. The counters, slots and buffers are shared under mutex_;
 * the tables made from the runs are only read once the workers have started.
 */
#include "frame_queue.h"

#include "base/std_text.h"
#include "timecode/bcd_label.h"

#include <algorithm>

namespace {

// Runs of 3, 2 and 4 frames give 3, 5 and 9: each entry is the index just past its run.
std::vector<int64_t> runningTotals(const QVector<FrameRun>& runs)
{
    std::vector<int64_t> ends;
    int64_t total = 0;
    for (const FrameRun& run : runs)
        ends.push_back(total += run.count);
    return ends;
}

std::vector<Timecode> labelsOf(const QVector<FrameRun>& runs)
{
    std::vector<Timecode> labels;
    for (const FrameRun& run : runs)
        labels.push_back(Timecode::fromFrames(run.rate, 0));
    return labels;
}

std::vector<QString> printedUserBitsOf(const QVector<FrameRun>& runs)
{
    std::vector<QString> printed;
    for (const FrameRun& run : runs)
        printed.push_back(toQt(run.userBits.text()));
    return printed;
}

} // namespace

// The tables are built from runs_, as the parameter is already moved from. Members are initialised
// in the order the class declares them, so runs_ has to be declared before them.
FrameQueue::FrameQueue(
    const FramePainter& painter, QVector<FrameRun> runs, std::function<void()> ready, int capacity)
    : painter_(painter)
    , runs_(std::move(runs))
    , labels_(labelsOf(runs_))
    , printedUserBits_(printedUserBitsOf(runs_))
    , runEnds_(runningTotals(runs_))
    , total_(runEnds_.empty() ? 0 : runEnds_.back())
    , ready_(std::move(ready))
{
    slots_.resize(size_t(capacity > 0 ? capacity : defaultCapacity(workerCount)));
    // Two more than the slots: by the time a buffer comes round again, the taker has taken
    // two frames since the one it held, so it has let go of it.
    buffers_.resize(slots_.size() + 2);
    // The workers start last, because work() reads the size of slots_ without the lock.
    for (int i = 0; i < workerCount; ++i)
        workers_.emplace_back([this] { work(); });
}

// A worker in the middle of a frame finishes it first, so ready_ can still be called until the
// joins are done.
FrameQueue::~FrameQueue()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    room_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

int64_t FrameQueue::taken() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return nextToTake_;
}

// Does not wait for a frame: false means either that all are taken or that the next one is not
// painted yet.
bool FrameQueue::take(Frame& frame)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (nextToTake_ == total_)
            return false;
        Slot& slot = slots_[size_t(nextToTake_ % int64_t(slots_.size()))];
        if (!slot.painted)
            return false;
        frame = std::move(slot.frame);
        slot.painted = false;
        ++nextToTake_;
    }
    room_.notify_all();
    return true;
}

void FrameQueue::work()
{
    FrameCanvas canvas(painter_); // a thread's own canvas and font
    const int64_t capacity = int64_t(slots_.size());
    for (;;) {
        int64_t index = 0;
        QByteArray pixels;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Keeps a worker from claiming a slot whose frame is not taken yet: with 4 slots and
            // frame 10 next to take, frames up to 13 may be claimed, and 14 would land in the slot
            // of 10.
            room_.wait(lock,
                [&] { return stopping_ || nextToPaint_ == total_ || nextToPaint_ < nextToTake_ + capacity; });
            if (stopping_ || nextToPaint_ == total_)
                return;
            index = nextToPaint_++;
            pixels = std::move(buffers_[size_t(index) % buffers_.size()]);
        }
        Frame frame = paintFrame(canvas, index, std::move(pixels));
        bool awaited = false;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Shares the bytes with the frame rather than copying them, and has to come before the
            // frame is moved into its slot.
            buffers_[size_t(index) % buffers_.size()] = frame.pixels;
            Slot& slot = slots_[size_t(index % capacity)];
            slot.frame = std::move(frame);
            slot.painted = true;
            // If frame 5 is painted before 4, only 4 causes a call, so the taker should go on
            // taking until take() gives false.
            awaited = index == nextToTake_;
        }
        // Called without the lock, so that ready_ may itself call take().
        if (awaited && ready_)
            ready_();
    }
}

FrameQueue::Frame FrameQueue::paintFrame(FrameCanvas& canvas, int64_t index, QByteArray pixels) const
{
    // Finds the first end above index. With ends 3, 5 and 9, index 3 falls in run 1 and k is 3 -
    // (5 - 2) = 0; a run of no frames is passed over, as its end equals the one before.
    const int run = int(std::upper_bound(runEnds_.begin(), runEnds_.end(), index) - runEnds_.begin());
    const FrameRun& frames = runs_.at(run);
    const int64_t k = index - (runEnds_[size_t(run)] - frames.count);
    const Timecode& labels = labels_[size_t(run)];
    const TimecodeDigits digits = labels.frames_to_tc(frames.start + k);
    Frame frame;
    frame.timecode = toQt(labels.tc_to_string(digits));
    frame.label = digits;
    const Rate& rate = frames.rate;
    const VitcLine line = generateBitlist(wordLabel(digits, rate), rate.dropFrame(), frames.userBits,
        secondOfPair(digits, rate), rate.family());
    // A fresh frame buffer costs a page fault for every one of its pages, frame after frame;
    // a buffer is reused once the taker has let go of it.
    if (!pixels.isDetached())
        pixels = QByteArray();
    canvas.paint(line, frame.timecode, printedUserBits_[size_t(run)], pixels);
    frame.pixels = std::move(pixels);
    frame.run = run;
    frame.firstOfRun = k == 0;
    return frame;
}
