#pragma once
// The burnt-in text of one clip's frames, rasterised once in pieces: the user bits and their
// space (the same on every frame) as one band, and every character the timecode can show at
// each of its eleven places as a cell. A frame's text is then the band with eleven cells
// added in, a few thousand bytes of copying in place of a glyph outline filled per frame.
//
// Why the pieces give the plain painting's pixels:
// - a filled outline only touches the pixels under its own contours, and the coverage a glyph
//   gives a pixel is the same alone as among the others (the rasteriser's cover sums to zero
//   past a closed contour);
// - the black outline stroke changes nothing over black, so it can be left out where the
//   text keeps clear of the VITC blocks;
// - each glyph sits where it sits in the whole text: digits share one advance, ":" and ";"
//   another, and no pair of them is kerned. The set-up checks all three on the font at hand
//   and declines when one fails;
// - no two glyphs share a pixel: each frame checks that no two of its glyphs reach into one
//   column, and declines where they do (small text, tight glyphs).
// Where it declines, the frame is painted the plain way.

#include "frame_painter.h"

#include <QByteArray>
#include <QPainterPath>
#include <QString>

#include <array>
#include <vector>

class TextCells {
public:
    TextCells(const FramePainter& painter, const QFont& font, const QString& userBits);

    const QString& userBits() const { return userBits_; }
    // False when the pieces cannot stand for the plain painting: the text reaches the VITC rows
    // or a glyph's place depends on its neighbours.
    bool usable() const { return usable_; }
    // The frame rows the text touches, top and count; every other row below the VITC rows is
    // black.
    int top() const { return top_; }
    int rows() const { return rows_; }
    // Writes rows() rows of the frame's width for this timecode; false, with nothing promised
    // written, when the timecode holds a character that has no cell or two of its glyphs could
    // share a pixel (small text, tight glyphs).
    bool paint(const QString& timecode, uchar* band) const;

private:
    static constexpr int characters = 12; // "0"-"9", ":" and ";"
    static constexpr int places = 11;
    struct Cell {
        int left = 0;
        int width = 0;
        QByteArray pixels; // rows_ rows of `width` grey bytes
        bool present = false;
        int firstColumn = 0; // the columns the glyph can touch, first to endColumn - 1
        int endColumn = 0;
    };

    using Outlines = std::array<std::array<QPainterPath, characters>, places>;
    static int slot(QChar c);
    void build(const FramePainter& painter, const QFont& font);

    QString userBits_;
    int width_ = 0;
    bool timecode_ = false;
    bool usable_ = false;
    int top_ = 0;
    int rows_ = 0;
    int steadyRight_ = 0; // the end of the columns the steady text can touch
    QByteArray background_; // rows_ rows of width_ bytes: black and the steady text
    std::array<std::array<Cell, characters>, places> cells_;
};
