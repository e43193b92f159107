#pragma once
// Paints a run of frame images on every core. Each image goes to its own file, so the work
// splits into contiguous stretches without changing a single name or picture.

#include "frame_canvas.h"
#include "frame_painter.h"
#include "png_file.h"

#include <QString>
#include <QVector>

struct FrameImage {
    QString timecode;
    QString path;
};

// What one thread needs to make frames one after another: its own canvas and PNG buffers,
// kept from frame to frame.
class FrameMaker {
public:
    explicit FrameMaker(const FramePainter& painter);
    // Paints one frame and writes it as PNG; false with the reason in *error.
    bool makeImage(const QString& timecode, const QString& userBits, const QString& path, QString* error);

private:
    FrameCanvas canvas_;
    PngWriter png_;
};

// Writes every frame; returns the first failure ("path: reason"), or an empty text.
QString paintFrames(const FramePainter& painter, const QString& userBits, const QVector<FrameImage>& frames);
