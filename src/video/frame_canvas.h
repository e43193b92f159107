#pragma once
// One thread's frames, painted as FramePainter paints them but with the work that repeats
// from frame to frame done once. Within a render only the last two digits of the burnt-in
// text change on most frames, and the rest (user bits, hours, minutes, seconds) lasts at
// least a second, so that rest is filled once into a background that each frame copies.
//
// This gives the very same pixels because
// - a filled outline only touches the pixels under its own contours, so text that keeps
//   clear of the frame digits can be filled apart from them;
// - the black outline stroke changes nothing over black, so it is left out where the text
//   keeps clear of the VITC blocks.
// Every frame checks both; a frame that does not keep clear is painted the plain way.

#include "frame_painter.h"

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>

class FrameCanvas {
public:
    explicit FrameCanvas(const FramePainter& painter);
    // The frame; valid until the next call.
    const QImage& paint(const VitcLine& line, const QString& timecode, const QString& userBits);
    // Whether the last frame was painted over the background rather than the plain way.
    bool lastFromBackground() const { return lastFromBackground_; }

private:
    bool paintOverBackground(const VitcLine& line, const QString& timecode, const QString& userBits);
    void makeBackground(const QString& text);

    const FramePainter& painter_;
    QFont font_; // a thread's own copy, see FramePainter::font()
    QImage canvas_;
    QImage background_; // black and backgroundText_ filled in
    QString backgroundText_;
    QPainterPath backgroundPath_;
    bool lastFromBackground_ = false;
};
