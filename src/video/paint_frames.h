#pragma once
// Paints a run of frame images on every core. Each image goes to its own file, so the work
// splits into contiguous stretches without changing a single name or picture.

#include "frame_painter.h"

#include <QString>
#include <QVector>

struct FrameImage {
    QString timecode;
    QString path;
};

// Writes every frame; returns the first failure ("path: reason"), or an empty text.
QString paintFrames(const FramePainter& painter, const QString& userBits, const QVector<FrameImage>& frames);
