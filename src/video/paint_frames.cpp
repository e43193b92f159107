/*
 * Divides the images into one contiguous stretch per thread and gives each stretch its own
 * FrameMaker, so no canvas or compressor is shared. A stretch stops at its first failure, while
 * the others run on.
 */
#include "paint_frames.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

namespace {

struct Stretch {
    int first = 0;
    int end = 0;
    QString error;
};

} // namespace

FrameMaker::FrameMaker(const FramePainter& painter)
    : canvas_(painter)
{
}

bool FrameMaker::makeImage(
    const QString& timecode, const QString& userBits, const QString& path, QString* error)
{
    return png_.write(canvas_.paint(timecode, userBits), path, error);
}

QString paintFrames(const FramePainter& painter, const QString& userBits, const QVector<FrameImage>& frames)
{
    const int threads = qMax(1, QThreadPool::globalInstance()->maxThreadCount());
    const int count = frames.size();
    QVector<Stretch> stretches;
    for (int t = 0; t < threads; ++t) {
        // Neighbouring stretches share this rounding, so none overlap or leave a gap: 10 images on
        // 4 threads split at 0, 2, 5, 7, 10.
        const int first = count * t / threads;
        const int end = count * (t + 1) / threads;
        if (end > first)
            stretches.append({ first, end, {} });
    }

    // The calling thread takes part in the work, so one thread per stretch is busy.
    QtConcurrent::blockingMap(stretches, [&](Stretch& stretch) {
        FrameMaker maker(painter);
        for (int i = stretch.first; i < stretch.end; ++i)
            if (!maker.makeImage(frames[i].timecode, userBits, frames[i].path, &stretch.error))
                return;
    });

    // Stretches are in frame order, so the failure reported is the earliest in the list, not the
    // first to occur.
    for (const Stretch& stretch : stretches)
        if (!stretch.error.isEmpty())
            return stretch.error;
    return {};
}
