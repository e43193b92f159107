#pragma once
// One thread's frames, as FramePainter paints them, made from pieces painted once: the VITC
// line is 90 cells of two kinds (black or white runs of bytes), and the burnt-in text is a
// band of steady text with a cell per timecode character added in (TextCells). A frame is
// then a few memsets and copies of one grey byte per pixel.
//
// Frames whose text reaches the VITC rows (the black outline stroke would darken a block),
// or a font whose glyphs move with their neighbours, are painted the plain way instead.

#include "frame_painter.h"
#include "text_cells.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

#include <optional>

class FrameCanvas {
public:
    explicit FrameCanvas(const FramePainter& painter);
    // The frame as one grey byte per pixel, rows top to bottom: R, G and B of the painter's
    // picture are equal in every pixel. The second form paints into `frame`, which keeps its
    // allocation when it has the size already.
    QByteArray paint(const VitcLine& line, const QString& timecode, const QString& userBits);
    void paint(const VitcLine& line, const QString& timecode, const QString& userBits, QByteArray& frame);
    // Whether the last frame was made from the pieces rather than the plain way.
    bool lastComposed() const { return lastComposed_; }

private:
    bool compose(const VitcLine& line, const QString& timecode, uchar* frame) const;

    const FramePainter& painter_;
    QFont font_; // a thread's own copy, see FramePainter::font()
    std::optional<TextCells> text_; // for the user bits of the last frame
    QImage plain_;
    bool lastComposed_ = false;
};
