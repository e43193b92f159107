#include "frame_canvas.h"

#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

// The frame digits: the last two characters of the timecode.
constexpr int changingCharacters = 2;
// Room beyond the control points of an outline for rounding to the rasteriser's grid, and
// for that plus half the (one pixel wide) pen.
constexpr qreal fillEdge = 0.5;
constexpr qreal strokeEdge = 1.0;

// Whether `path` starts with every element of `head`, in the same places.
bool startsWith(const QPainterPath& path, const QPainterPath& head)
{
    if (head.elementCount() > path.elementCount())
        return false;
    for (int i = 0; i < head.elementCount(); ++i) {
        const QPainterPath::Element a = path.elementAt(i);
        const QPainterPath::Element b = head.elementAt(i);
        if (a.type != b.type || a.x != b.x || a.y != b.y)
            return false;
    }
    return true;
}

// The elements of `path` from `first` on, as a path of their own.
QPainterPath tail(const QPainterPath& path, int first)
{
    QPainterPath part;
    part.setFillRule(path.fillRule());
    for (int i = first; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            part.moveTo(e);
        else if (e.isLineTo())
            part.lineTo(e);
        else {
            part.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    return part;
}

void copyPixels(const QImage& from, QImage& to)
{
    if (to.size() != from.size() || to.format() != from.format())
        to = QImage(from.size(), from.format());
    std::memcpy(to.bits(), from.constBits(), size_t(from.sizeInBytes()));
}

} // namespace

FrameCanvas::FrameCanvas(const FramePainter& painter)
    : painter_(painter)
    , font_(painter.font())
{
}

const QImage& FrameCanvas::paint(const VitcLine& line, const QString& timecode, const QString& userBits)
{
    lastFromBackground_ = paintOverBackground(line, timecode, userBits);
    if (!lastFromBackground_)
        painter_.paint(line, timecode, userBits, font_, canvas_);
    return canvas_;
}

bool FrameCanvas::paintOverBackground(const VitcLine& line, const QString& timecode, const QString& userBits)
{
    const FrameSettings& settings = painter_.settings();
    if (!settings.drawsText())
        return false; // black and blocks only: nothing to save
    const QString text = painter_.burntText(timecode, userBits);
    const int changing = settings.timecode ? qMin(changingCharacters, timecode.size()) : 0;
    const QString steady = text.left(text.size() - changing);
    if (steady != backgroundText_)
        makeBackground(steady);

    QPainterPath path;
    path.addText(painter_.textOrigin(), font_, text);
    if (!startsWith(path, backgroundPath_))
        return false;
    const QPainterPath digits = tail(path, backgroundPath_.elementCount());
    if (std::floor(path.controlPointRect().top() - strokeEdge) < settings.vitcHeight)
        return false; // the outline could darken a white block
    if (!digits.isEmpty() && !backgroundPath_.isEmpty()
        && std::floor(digits.controlPointRect().left() - fillEdge)
            < std::ceil(backgroundPath_.controlPointRect().right() + fillEdge))
        return false; // the two parts could share a column of pixels

    copyPixels(background_, canvas_);
    QPainter painter(&canvas_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter_.paintLine(painter, line);
    if (!digits.isEmpty())
        painter.fillPath(digits, FramePainter::textFill());
    return true;
}

void FrameCanvas::makeBackground(const QString& text)
{
    const FrameSettings& settings = painter_.settings();
    backgroundText_ = text;
    backgroundPath_ = QPainterPath();
    backgroundPath_.addText(painter_.textOrigin(), font_, text);
    if (background_.width() != settings.width || background_.height() != settings.height)
        background_ = QImage(settings.width, settings.height, QImage::Format_RGB32);
    background_.fill(Qt::black);
    QPainter painter(&background_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillPath(backgroundPath_, FramePainter::textFill());
}
