/*
 * Makes each grey frame from ready pieces where it can, and otherwise has the FramePainter paint a
 * full picture and copies one byte per pixel out of it. The text cells and the plain picture are
 * kept between frames, so one canvas must not be shared by threads painting at once.
 */
#include "frame_canvas.h"

#include <algorithm>
#include <cstring>

FrameCanvas::FrameCanvas(const FramePainter& painter)
    : painter_(painter)
    , font_(painter.font())
{
}

QByteArray FrameCanvas::paint(const VitcLine& line, const QString& timecode, const QString& userBits)
{
    QByteArray frame;
    paint(line, timecode, userBits, frame);
    return frame;
}

void FrameCanvas::paint(
    const VitcLine& line, const QString& timecode, const QString& userBits, QByteArray& frame)
{
    const FrameSettings& settings = painter_.settings();
    // The cells hold the user bits as steady text, so new user bits need new cells while a new
    // timecode does not.
    if (settings.drawsText() && (!text_ || text_->userBits() != userBits))
        text_.emplace(painter_, font_, userBits);
    const qsizetype size = qsizetype(settings.width) * settings.height;
    // The bytes may start uninitialized, because compose() clears the whole frame and the plain
    // path writes every pixel.
    if (frame.size() != size)
        frame = QByteArray(size, Qt::Uninitialized);
    uchar* out = reinterpret_cast<uchar*>(frame.data());
    lastComposed_ = compose(line, timecode, out);
    if (lastComposed_)
        return;

    // compose() may have left a partly made frame in the buffer; the loop below overwrites all of
    // it.
    painter_.paint(line, timecode, userBits, font_, plain_);
    for (int y = 0; y < settings.height; ++y, out += settings.width) {
        const QRgb* in = reinterpret_cast<const QRgb*>(plain_.constScanLine(y));
        for (int x = 0; x < settings.width; ++x)
            out[x] = uchar(qBlue(in[x]));
    }
}

bool FrameCanvas::compose(const VitcLine& line, const QString& timecode, uchar* frame) const
{
    const FrameSettings& settings = painter_.settings();
    if (text_ && !text_->usable())
        return false;
    const size_t width = size_t(settings.width);
    const int lineRows = std::min(settings.vitcHeight, settings.height);
    std::memset(frame, 0, width * size_t(settings.height));
    // The blocks are painted into the top row alone, which is then copied to the other VITC rows.
    if (lineRows > 0) {
        for (int cell = 0; cell < vitcBitCount; ++cell)
            if (line[cell])
                std::memset(frame + painter_.cellEdge(cell), 255,
                    size_t(painter_.cellEdge(cell + 1) - painter_.cellEdge(cell)));
        for (int y = 1; y < lineRows; ++y)
            std::memcpy(frame + width * size_t(y), frame, width);
    }
    return !text_ || text_->paint(timecode, frame + width * size_t(text_->top()));
}
