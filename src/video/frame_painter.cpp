#include "frame_painter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>

#include <mutex>

namespace {

void useLiberationForMissingArial()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!QFontDatabase().families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive))
            QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    });
}

} // namespace

FramePainter::FramePainter(const FrameSettings& settings)
    : settings_(settings)
{
    if (settings_.drawsText())
        // The test text always carries the drop-frame separator, whatever the clip's rate.
        fontsize_ = chooseFontSize(burntText(QStringLiteral("00:00:00;00"), QStringLiteral("AABBCCDD")),
            settings_.width, settings_.height, settings_.vitcHeight);
}

int FramePainter::cellEdge(int cell) const
{
    if (settings_.vitcCell == VitcCell::Fit)
        return firstBlockX() + cell * blockWidth();
    // W / 32 + cell * W / 96, to the nearest pixel (halves round up).
    return (settings_.width * (3 + cell) + 48) / 96;
}

bool FramePainter::hasTextFont()
{
    return !QFontInfo(textFont(12)).family().isEmpty();
}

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
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return QFont(font, &device);
}

int FramePainter::chooseFontSize(const QString& testText, int width, int height, int vitcHeight)
{
    const double roomBelowLine = (height - vitcHeight - 4) * 0.9;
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
    QString text;
    if (settings_.userBits)
        text = userBits + ' ';
    if (settings_.timecode)
        text += timecode;
    return text;
}

void FramePainter::paint(const VitcLine& line, const QString& timecode, const QString& userBits,
    const QFont& font, QImage& canvas) const
{
    if (canvas.width() != settings_.width || canvas.height() != settings_.height)
        canvas = QImage(settings_.width, settings_.height, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int cell = 0; cell < vitcBitCount; ++cell)
        if (line[cell])
            painter.fillRect(
                cellEdge(cell), 0, cellEdge(cell + 1) - cellEdge(cell), settings_.vitcHeight, Qt::white);

    if (settings_.drawsText()) {
        QPainterPath path;
        path.addText(textOrigin(), font, burntText(timecode, userBits));
        // Outline first with the painter's own (black) pen, then the grey fill over it.
        painter.strokePath(path, painter.pen());
        painter.fillPath(path, textFill());
    }
}

QImage FramePainter::paint(const VitcLine& line, const QString& timecode, const QString& userBits) const
{
    QImage canvas;
    paint(line, timecode, userBits, font(), canvas);
    return canvas;
}
