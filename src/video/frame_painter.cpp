/*
 * Paints a frame as a picture: the VITC blocks along the top edge, and below them the user bits
 * and timecode as outlined text. setup() turns the preferences into checked settings, and the
 * constructor picks the font size once from a sample text, so that it stays the same from frame to
 * frame. Painting changes nothing in the painter itself; font and canvas can be handed in by the
 * caller for reuse.
 */
#include "frame_painter.h"

#include "prefs/prefs.h"
#include "vitc_line.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>

#include <mutex>

namespace {

// A whole number from a size field, at least `minimum`; nullopt for anything else.
std::optional<int> wholeNumber(const QString& text, int minimum)
{
    // Spaces around the number are accepted, but empty text and "720.5" fail the conversion.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

void useLiberationForMissingArial()
{
    static std::once_flag once;
    // The substitution holds for the whole process, and textFont() may be reached from several
    // threads, so it is made just once.
    std::call_once(once, [] {
        if (!QFontDatabase().families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive))
            QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    });
}

} // namespace

std::optional<FramePainter> FramePainter::setup(Prefs& prefs, QString* error)
{
    // The VITC line's 90 blocks need a pixel each (narrower, the frame is black) and a frame
    // one even pixel of height; a VITC height of 0 paints no block.
    const QString widthText = prefs.text(QStringLiteral("Hsize"));
    const QString heightText = prefs.text(QStringLiteral("Vsize"));
    const QString vitcHeightText = prefs.text(QStringLiteral("vitcHeight"));
    const auto width = wholeNumber(widthText, 90);
    const auto height = wholeNumber(heightText, 2);
    const auto vitcHeight = wholeNumber(vitcHeightText, 0);
    QString problem;
    // The order of these tests matters: width and height are read through their optionals only
    // after the tests for a missing value. The VITC height is held against the rounded height, so
    // with a V size of 577 a VITC height of 577 is refused and 576 passes.
    if (!width)
        problem = QStringLiteral("H size must be a whole number of at least 90 pixels, not \"%1\".")
                      .arg(widthText);
    else if (*width > largestSide)
        problem = QStringLiteral("H size must be a whole number of at most %1 pixels, not \"%2\".")
                      .arg(largestSide)
                      .arg(widthText);
    else if (!height)
        problem = QStringLiteral("V size must be a whole number of at least 2 pixels, not \"%1\".")
                      .arg(heightText);
    else if (*height > largestSide)
        problem = QStringLiteral("V size must be a whole number of at most %1 pixels, not \"%2\".")
                      .arg(largestSide)
                      .arg(heightText);
    else if (!vitcHeight)
        problem
            = QStringLiteral("VITC height must be a whole number of pixels, not \"%1\".").arg(vitcHeightText);
    else if (*vitcHeight > *height - *height % 2)
        problem = QStringLiteral(
            "VITC height must be a whole number of at most %1 pixels (the V size), not \"%2\".")
                      .arg(*height - *height % 2)
                      .arg(vitcHeightText);
    else if ((prefs.flag(QStringLiteral("UB")) || prefs.flag(QStringLiteral("BITC")))
        && QFontInfo(textFont(12)).family().isEmpty())
        problem
            = QStringLiteral("No font is available for the burnt-in user bits and timecode: install Arial "
                             "or Liberation Sans, or switch off \"+ UB\" and \"+ BITC\".");
    if (!problem.isEmpty()) {
        // The caller may pass null when it doesn't want the reason.
        if (error)
            *error = problem;
        return std::nullopt;
    }

    FrameSettings settings;
    // Odd sizes drop one pixel, 721 becoming 720. The minimums of 90 and 2 are even, so rounding
    // never goes below them.
    settings.width = *width - *width % 2;
    settings.height = *height - *height % 2;
    settings.vitcHeight = *vitcHeight;
    settings.userBits = prefs.flag(QStringLiteral("UB"));
    settings.timecode = prefs.flag(QStringLiteral("BITC"));
    // The preferences are written back only after every check has passed, so a refused setup
    // leaves them as they were.
    if (settings.width != *width)
        prefs.setText(QStringLiteral("Hsize"), QString::number(settings.width));
    if (settings.height != *height)
        prefs.setText(QStringLiteral("Vsize"), QString::number(settings.height));
    return FramePainter(settings);
}

FramePainter::FramePainter(const FrameSettings& settings)
    : settings_(settings)
{
    if (settings_.drawsText())
        // The test text always carries the drop-frame separator, whatever the clip's rate.
        fontsize_ = chooseFontSize(burntText(QStringLiteral("00:00:00;00"), QStringLiteral("AABBCCDD")),
            settings_.width, settings_.height, settings_.vitcHeight);
}

// The substitution must be in place before the font is looked up, so it comes first.
QFont FramePainter::textFont(int pointSize)
{
    useLiberationForMissingArial();
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setItalic(false);
    font.setPointSize(pointSize);
    // Points become pixels at the resolution of a device; a frame must not depend on the
    // screen of the machine that renders it, so the fonts are sized for 96 dpi.
    static const QImage device = [] {
        // A single pixel is enough, since only the resolution of the image is used. 3780 dots per
        // metre is 96 dpi, where 12 points are 16 pixels.
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return QFont(font, &device);
}

int FramePainter::chooseFontSize(const QString& testText, int width, int height, int vitcHeight)
{
    // A frame 480 high with 20 rows of VITC has (480 - 20 - 4) * 0.9 = 410.4 pixels of room; a
    // width of 720 allows 680.
    const double roomBelowLine = (height - vitcHeight - 4) * 0.9;
    // Sizes are tried upwards from 1, and the first whose outline passes either limit is the one
    // returned. If none does, the largest size is used.
    for (int size = 1; size <= largestFontSize; ++size) {
        QPainterPath outline;
        outline.addText(0, 0, textFont(size), testText);
        const QRectF bounds = outline.boundingRect();
        if (bounds.width() > width - 40 || bounds.height() > roomBelowLine)
            return size;
    }
    return largestFontSize;
}

QString FramePainter::burntText(const QString& timecode, const QString& userBits) const
{
    // With both switched on this gives "AABBCCDD 01:00:00:00". The space after the user bits stays
    // even when no timecode follows.
    QString text;
    if (settings_.userBits)
        text = userBits + ' ';
    if (settings_.timecode)
        text += timecode;
    return text;
}

void FramePainter::paint(
    const QString& timecode, const QString& userBits, const QFont& font, QImage& canvas) const
{
    // The canvas is replaced only when its size differs, so one handed in at the right size must
    // already be Format_RGB32; FrameCanvas reads its rows as 32-bit pixels.
    if (canvas.width() != settings_.width || canvas.height() != settings_.height)
        canvas = QImage(settings_.width, settings_.height, QImage::Format_RGB32);
    // A reused canvas still holds the frame before, so it is cleared first.
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The line goes first, so where text reaches its rows the text lies on top.
    paintLine(painter, timecode, userBits);

    if (settings_.drawsText()) {
        QPainterPath path;
        path.addText(textOrigin(), font, burntText(timecode, userBits));
        // Outline first with the painter's own (black) pen, then the grey fill over it.
        painter.strokePath(path, painter.pen());
        painter.fillPath(path, textFill());
    }
}

void FramePainter::paintLine(QPainter& painter, const QString& timecode, const QString& userBits) const
{
    // The bits are painted from left to right in the order of the list. A 0 bit needs no painting,
    // because the canvas is already black, but it still moves x on by one block.
    const VitcLine line = generateBitlist(timecode, userBits);
    const int pw = blockWidth();
    int x = firstBlockX();
    for (const uint8_t bit : line) {
        if (bit)
            painter.fillRect(x, 0, pw, settings_.vitcHeight, Qt::white);
        x += pw;
    }
}

// Makes a new font and canvas for each call; the form above avoids that over many frames.
QImage FramePainter::paint(const QString& timecode, const QString& userBits) const
{
    QImage canvas;
    paint(timecode, userBits, font(), canvas);
    return canvas;
}
