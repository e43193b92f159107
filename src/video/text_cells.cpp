#include "text_cells.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <tuple>

namespace {

const QString cellCharacters = QStringLiteral("0123456789:;");
// Where the timecode shows a digit, any digit; where it shows a separator, ":" or ";".
const QString timecodePattern = QStringLiteral("00:00:00:00");

int elementCount(const QFont& font, const QString& text)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path.elementCount();
}

bool sameElements(const QPainterPath& a, int fromA, const QPainterPath& b, int fromB, int count)
{
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element x = a.elementAt(fromA + i);
        const QPainterPath::Element y = b.elementAt(fromB + i);
        if (x.type != y.type || x.x != y.x || x.y != y.y)
            return false;
    }
    return true;
}

// Elements first to first + count - 1 of `path`, as a path of their own.
QPainterPath part(const QPainterPath& path, int first, int count)
{
    QPainterPath piece;
    piece.setFillRule(path.fillRule());
    for (int i = first; i < first + count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            piece.moveTo(e);
        else if (e.isLineTo())
            piece.lineTo(e);
        else {
            piece.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    return piece;
}

// Whether each cell character moves the next glyph on by its own advance, whatever that next
// glyph is: no kerned pairs among them.
bool noKernedPairs(const QFont& font)
{
    for (const QChar a : cellCharacters) {
        const int first = elementCount(font, QString(a));
        std::optional<qreal> advance;
        for (const QChar b : cellCharacters) {
            QPainterPath alone;
            alone.addText(0, 0, font, QString(b));
            QPainterPath pair;
            pair.addText(0, 0, font, QString(a) + b);
            const qreal moved = pair.elementAt(first).x - alone.elementAt(0).x;
            if (advance && *advance != moved)
                return false;
            advance = moved;
        }
    }
    return true;
}

// The columns an outline can touch: those its control points reach into, and a little more
// for the rasteriser's rounding to 1/64 pixel.
std::pair<int, int> columns(const QRectF& bounds)
{
    constexpr qreal rounding = 1.0 / 32;
    return { int(std::floor(bounds.left() - rounding)), int(std::ceil(bounds.right() + rounding)) };
}

// The path filled over black, as grey bytes for the pixels from (left, top), `width` × `rows`.
QByteArray rasterise(const QPainterPath& path, int left, int top, int width, int rows)
{
    QByteArray grey(qsizetype(width) * rows, '\0');
    if (width <= 0 || rows <= 0)
        return grey;
    QImage image(width, rows, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(-left, -top); // whole pixels: the outline meets the same pixel grid
        painter.fillPath(path, FramePainter::textFill());
    }
    for (int y = 0; y < rows; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = reinterpret_cast<uchar*>(grey.data()) + qsizetype(y) * width;
        for (int x = 0; x < width; ++x)
            out[x] = uchar(qBlue(in[x]));
    }
    return grey;
}

} // namespace

TextCells::TextCells(const FramePainter& painter, const QFont& font, const QString& userBits)
    : userBits_(userBits)
    , width_(painter.settings().width)
    , timecode_(painter.settings().timecode)
{
    build(painter, font);
}

int TextCells::slot(QChar c)
{
    return cellCharacters.indexOf(c);
}

void TextCells::build(const FramePainter& painter, const QFont& font)
{
    const FrameSettings& settings = painter.settings();
    const QString pattern = settings.timecode ? timecodePattern : QString();
    const QString text = painter.burntText(pattern, userBits_);
    const int steady = text.size() - pattern.size();
    QPainterPath whole;
    whole.addText(painter.textOrigin(), font, text);
    const int steadyElements = elementCount(font, text.left(steady));
    const QPainterPath steadyPath = part(whole, 0, steadyElements);
    QRectF reach = steadyPath.controlPointRect();
    steadyRight_ = steadyPath.isEmpty() ? std::numeric_limits<int>::min() : columns(reach).second;

    if (!pattern.isEmpty() && !noKernedPairs(font))
        return;
    Outlines outlines;
    for (int place = 0; place < pattern.size(); ++place) {
        const int before = elementCount(font, text.left(steady + place));
        const int usual = elementCount(font, pattern.mid(place, 1));
        const QString choices
            = pattern.at(place).isDigit() ? cellCharacters.left(10) : cellCharacters.mid(10);
        for (const QChar c : choices) {
            QString variant = text;
            variant[steady + place] = c;
            QPainterPath path;
            path.addText(painter.textOrigin(), font, variant);
            const int own = elementCount(font, QString(c));
            // Every other glyph must stay where it was: the character has the usual advance.
            const int after = whole.elementCount() - before - usual;
            if (path.elementCount() != before + own + after || !sameElements(path, 0, whole, 0, before)
                || !sameElements(path, before + own, whole, before + usual, after))
                return;
            outlines[size_t(place)][size_t(slot(c))] = part(path, before, own);
            reach |= outlines[size_t(place)][size_t(slot(c))].controlPointRect();
        }
    }

    // One pixel round the outlines for the rasteriser's rounding; the stroke reaches half a
    // pixel out, so the VITC blocks stay clear when the band does.
    top_ = std::max(0, int(std::floor(reach.top())) - 1);
    const int bottom = std::min(settings.height, int(std::ceil(reach.bottom())) + 1);
    rows_ = std::max(0, bottom - top_);
    if (settings.vitcHeight > 0 && top_ < settings.vitcHeight)
        return;
    background_ = rasterise(steadyPath, 0, top_, width_, rows_);
    for (int place = 0; place < places; ++place)
        for (int k = 0; k < characters; ++k) {
            const QPainterPath& outline = outlines[size_t(place)][size_t(k)];
            if (outline.isEmpty())
                continue;
            const QRectF bounds = outline.controlPointRect();
            Cell& cell = cells_[size_t(place)][size_t(k)];
            cell.left = std::clamp(int(std::floor(bounds.left())) - 1, 0, width_);
            cell.width = std::clamp(int(std::ceil(bounds.right())) + 1, 0, width_) - cell.left;
            cell.pixels = rasterise(outline, cell.left, top_, cell.width, rows_);
            std::tie(cell.firstColumn, cell.endColumn) = columns(bounds);
            cell.present = true;
        }
    usable_ = true;
}

bool TextCells::paint(const QString& timecode, uchar* band) const
{
    std::memcpy(band, background_.constData(), size_t(background_.size()));
    if (!timecode_)
        return true;
    if (timecode.size() != places)
        return false;
    int reached = steadyRight_;
    for (int place = 0; place < places; ++place) {
        const int k = slot(timecode.at(place));
        if (k < 0 || !cells_[size_t(place)][size_t(k)].present)
            return false;
        const Cell& cell = cells_[size_t(place)][size_t(k)];
        if (cell.firstColumn < reached)
            return false; // a pixel two glyphs could share
        reached = std::max(reached, cell.endColumn);
        const uchar* in = reinterpret_cast<const uchar*>(cell.pixels.constData());
        for (int y = 0; y < rows_; ++y, in += cell.width) {
            uchar* out = band + qsizetype(y) * width_ + cell.left;
            // Cells overlap only in black margins: the lighter pixel is the glyph's.
            for (int x = 0; x < cell.width; ++x)
                out[x] = std::max(out[x], in[x]);
        }
    }
    return true;
}
