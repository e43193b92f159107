#pragma once
// The picture of one frame: black, the VITC line as white blocks along the top rows and,
// when asked for, the user bits and the timecode burnt in as grey text near the bottom left.
//
// Geometry of the VITC cells, by vitcCell:
// - fit: block width pw = W / 90 and first block at x0 = (W - 90 pw) / 2, both rounded down
//   (480 wide: 5 and 15; 1920: 21 and 15; 720: 8 and 0);
// - broadcast: cells W / 96 wide, as broadcast VITC has them (7.5 samples at 720), the line
//   centred, so it starts at W / 32; each edge is rounded to the nearest pixel, so at 720
//   the cells are 7 and 8 px in turn. FFmpeg's readvitc reads this line at 720 and 1440
//   wide, where it reads no line of 90 equal cells.
// The blocks are vitcHeight rows high from the top row. The text's baseline starts at
// (20, V - fontsize).
//
// The settings are taken once per render, by the render command, and hold for every frame:
// a movie cannot change its picture size between frames.

#include "vitc_line.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

enum class VitcCell { Fit, Broadcast };

struct FrameSettings {
    int width = 480;
    int height = 270;
    int vitcHeight = 4;
    bool userBits = true; // "+ UB"
    bool timecode = true; // "+ BITC"
    VitcCell vitcCell = VitcCell::Fit;

    bool drawsText() const { return userBits || timecode; }
};

class FramePainter {
public:
    static constexpr int largestFontSize = 500;
    static constexpr int textLeft = 20;
    // No video format is wider or taller (8K UHD is 7680 × 4320); past it a frame only costs
    // time and memory, and far past it the sizes overflow.
    static constexpr int largestSide = 8192;

    // Chooses the text size, once: even sizes of at most largestSide and a VITC height within
    // the frame are the caller's to ensure.
    explicit FramePainter(const FrameSettings& settings);

    const FrameSettings& settings() const { return settings_; }
    int blockWidth() const { return settings_.width / 90; }
    int firstBlockX() const { return (settings_.width - 90 * blockWidth()) / 2; }
    // The left edge of VITC cell `cell` (0-89); cell 90 gives the right edge of the last.
    int cellEdge(int cell) const;
    // The chosen point size, 0 when no text is drawn.
    int fontsize() const { return fontsize_; }
    // A new font object on every call: a thread paints with its own copy, since the glyph
    // caches behind a shared QFont are not safe across threads.
    QFont font() const { return fontsize_ > 0 ? textFont(fontsize_) : QFont(); }

    // The text burnt into a frame: user bits and a space, then the timecode, as switched on.
    QString burntText(const QString& timecode, const QString& userBits) const;
    // Where the baseline of the burnt-in text starts, and the grey it is filled with.
    QPointF textOrigin() const { return QPointF(textLeft, settings_.height - fontsize_); }
    static QColor textFill() { return QColor(200, 200, 200, 255); }
    // The frame with `line` along its top and the timecode text and user bits burnt in.
    // Paints over `canvas`, which a thread keeps from frame to frame (allocated when it does not
    // have the frame size yet). This is the plain way, every pixel through QPainter; FrameCanvas
    // gives the same frames far faster.
    void paint(const VitcLine& line, const QString& timecode, const QString& userBits, const QFont& font,
        QImage& canvas) const;
    QImage paint(const VitcLine& line, const QString& timecode, const QString& userBits) const;
    // Whether the text font (or its stand-in) is installed at all.
    static bool hasTextFont();

    // "Arial", bold, upright, at 96 dpi; where Arial itself is not installed, its metric twin
    // Liberation Sans stands in.
    static QFont textFont(int pointSize);
    // The first point size at which the test text no longer fits the frame (wider than
    // W - 40 or taller than 90 % of the room below the line); 500 when every size fits.
    static int chooseFontSize(const QString& testText, int width, int height, int vitcHeight);

private:
    FrameSettings settings_;
    int fontsize_ = 0;
};
