#pragma once
// The frames of one movie, painted on a worker thread ahead of the encoder and handed out in
// order as 8-bit grey, one byte per pixel. At most `capacity` frames are painted and not yet
// taken, so memory stays the same however long the movie; the worker waits for the encoder.
//
// Usage (the taker on one thread, usually the GUI thread):
//     FrameQueue queue(painter, runs, [] { /* from a worker: the next frame is ready */ });
//     FrameQueue::Frame frame;
//     while (queue.take(frame)) ...               // never blocks; false: not painted yet, or the end
//
// The frames are grey only (black, white blocks, grey text with a black outline), so one
// byte per pixel holds every value exactly.

#include "frame_canvas.h"
#include "frame_painter.h"
#include "timecode/rate.h"
#include "timecode/timecode.h"
#include "timecode/user_bits.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Consecutive frames of one clip: frame numbers start, start + 1, ... at the clip's rate.
struct FrameRun {
    Rate rate; // a row of the table
    int64_t start = 0;
    int64_t count = 0;
    UserBits userBits;
};

class FrameQueue {
public:
    struct Frame {
        QByteArray pixels; // width × height bytes, rows top to bottom
        QString timecode;
        TimecodeDigits label; // what `timecode` prints
        int run = 0; // index into the runs
        bool firstOfRun = false;
    };

    // Starts the workers at once. `ready` is called from a worker whenever the frame the taker
    // waits for has been painted; it must not call back into the queue.
    FrameQueue(
        const FramePainter& painter, QVector<FrameRun> runs, std::function<void()> ready, int capacity = 0);
    // Stops the workers, painted frames or not.
    ~FrameQueue();
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;

    int64_t total() const { return total_; }
    int64_t taken() const;
    // The next frame in order, when it has been painted.
    bool take(Frame& frame);

    // Frames a queue keeps painted ahead by default: enough to keep every worker busy while
    // the encoder takes one.
    static int defaultCapacity(int workers) { return 2 * workers + 2; }
    // A composed frame costs a small part of encoding it: a second painter would only take
    // the cores from FFmpeg, and build the text cells once more.
    static constexpr int workerCount = 1;

private:
    struct Slot {
        bool painted = false;
        Frame frame;
    };

    void work();
    // Paints into `pixels` when no one else holds them.
    Frame paintFrame(FrameCanvas& canvas, int64_t index, QByteArray pixels) const;

    const FramePainter& painter_;
    const QVector<FrameRun> runs_;
    const std::vector<Timecode> labels_; // each run's rate, to label its frames
    const std::vector<QString> printedUserBits_; // each run's user bits, for the burnt-in text
    std::vector<int64_t> runEnds_; // running total of frames after each run
    const int64_t total_;
    const std::function<void()> ready_;

    mutable std::mutex mutex_;
    std::condition_variable room_;
    std::vector<Slot> slots_; // frame i in slot i % capacity
    std::vector<QByteArray> buffers_; // frame i painted into buffer i % size, shared with it
    int64_t nextToPaint_ = 0;
    int64_t nextToTake_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
