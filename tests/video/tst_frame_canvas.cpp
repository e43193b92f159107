/*
 * Paints each frame twice, once through FrameCanvas and once with plain QPainter calls on a fresh
 * image, and requires the same bytes from both. The plain version takes its cell edges, font and
 * text from the FramePainter that the canvas is built on, so the tests show that the two agree,
 * not that the layout itself is right. One canvas serves a whole run of frames, which brings out
 * pixels left over from an earlier frame. The tests also check whether the canvas composed a frame
 * from its pieces.
 */
#include "timecode/timecode.h"
#include "video/frame_canvas.h"
#include "video/frame_painter.h"
#include "video/vitc_line.h"
#include "vitc_line_of.h"

#include <QPainter>
#include <QPainterPath>
#include <QtTest>

namespace {

// A frame painted the plain way, on a fresh image: black, the white blocks, then the text
// outlined with the default pen and filled grey; one grey byte per pixel.
QByteArray referenceFrame(const FramePainter& frame, const QString& timecode, const QString& userBits)
{
    const FrameSettings& settings = frame.settings();
    QImage image(settings.width, settings.height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const VitcLine line = lineOf(timecode, userBits);
    // A cell's width is the distance between two edges, because rounded edges can make
    // neighbouring cells differ by a pixel.
    for (int cell = 0; cell < vitcBitCount; ++cell)
        if (line[cell])
            painter.fillRect(frame.cellEdge(cell), 0, frame.cellEdge(cell + 1) - frame.cellEdge(cell),
                settings.vitcHeight, Qt::white);
    if (settings.drawsText()) {
        QPainterPath path;
        // The y value is the baseline of the text, not its top: a 270-line frame with font size 29
        // puts it at 241.
        path.addText(
            20, settings.height - frame.fontsize(), frame.font(), frame.burntText(timecode, userBits));
        // Stroke first, then fill: the grey covers the inner half of the black outline. The other
        // way round the outline would darken the edges of the digits.
        painter.strokePath(path, painter.pen());
        painter.fillPath(path, QColor(200, 200, 200));
    }
    // Painting has to be finished before the pixels are read.
    painter.end();
    QByteArray grey;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) != qBlue(pixel) || qGreen(pixel) != qBlue(pixel))
                return {}; // not grey: no byte per pixel can hold it
            // Rows follow one another without padding, so pixel (x, y) is byte y * width + x,
            // which compare relies on.
            grey.append(char(qBlue(pixel)));
        }
    return grey;
}

// All three values at 0 mean identical frames. The VITC rows are counted apart from the rest so
// that a failure message shows which part went wrong.
struct Difference {
    int lineRowsDiffering = 0; // pixels in the VITC rows that differ at all
    int largest = 0; // the largest difference elsewhere, in grey levels
    int pixels = 0; // pixels elsewhere that differ
};

// Both arrays must have the same length: the loop runs over the first and indexes the second, so
// the caller compares the sizes beforehand.
Difference compare(const QByteArray& made, const QByteArray& reference, const FrameSettings& settings)
{
    Difference difference;
    // At 480 pixels wide with 4 VITC rows, bytes 0 to 1919 belong to the line. The minimum covers
    // a line set taller than the frame.
    const int lineBytes = qMin(settings.vitcHeight, settings.height) * settings.width;
    for (int i = 0; i < made.size(); ++i) {
        // Through uchar, because a plain char may be signed and the text grey 200 would then read
        // as -56.
        const int d = qAbs(int(uchar(made[i])) - int(uchar(reference[i])));
        if (d == 0)
            continue;
        if (i < lineBytes) {
            ++difference.lineRowsDiffering;
        } else {
            ++difference.pixels;
            difference.largest = qMax(difference.largest, d);
        }
    }
    return difference;
}

} // namespace

class TestFrameCanvas : public QObject {
    Q_OBJECT
private slots:
    void sameAsPlainPainting_data();
    void sameAsPlainPainting();
    void userBitsChangeBetweenFrames();
};

void TestFrameCanvas::sameAsPlainPainting_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("userBits");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("vitcHeight");
    QTest::addColumn<bool>("ub");
    QTest::addColumn<bool>("bitc");
    QTest::addColumn<bool>("broadcast");
    QTest::addColumn<bool>("composed"); // whether these frames are made from the pieces, or plainly

    // clang-format off
    QTest::newRow("25 fps 480x270 UB+BITC across a minute")
        << "25"     << "10:00:58:00" << 3 << "1234ABCD" << QSize(480, 270)   << 4  << true  << true  << false << true  ;
    // After 00:00:59;29 comes 00:01:00;02. The frame numbers run on without a gap while the labels
    // jump by two.
    QTest::newRow("29.97d 480x270 UB+BITC across dropped labels")
        << "29.97d" << "00:00:58;00" << 3 << "00000000" << QSize(480, 270)   << 4  << true  << true  << false << true  ;
    // The first two seconds lead up to midnight and the third lies beyond it, so frame numbers
    // pass the end of the 24-hour day.
    QTest::newRow("30 fps 480x270 BITC only, past midnight")
        << "30"     << "23:59:58:00" << 3 << "1234ABCD" << QSize(480, 270)   << 4  << false << true  << false << true  ;
    QTest::newRow("25 fps 480x270 UB only")
        << "25"     << "01:00:00:00" << 1 << "FEDCBA98" << QSize(480, 270)   << 4  << true  << false << false << true  ;
    QTest::newRow("24 fps 720x486 UB+BITC broadcast")
        << "24"     << "01:59:59:00" << 2 << "1A2B3C4D" << QSize(720, 486)   << 4  << true  << true  << true  << true  ;
    // Crosses into minute 10, one of those in which drop-frame counting leaves out no labels.
    QTest::newRow("29.97d 720x486 UB+BITC fit")
        << "29.97d" << "00:09:59;00" << 2 << "1A2B3C4D" << QSize(720, 486)   << 4  << true  << true  << false << true  ;
    QTest::newRow("29.97d 1920x1080 UB+BITC")
        << "29.97d" << "00:09:59;00" << 2 << "1234ABCD" << QSize(1920, 1080) << 8  << true  << true  << false << true  ;
    QTest::newRow("25 fps 1920x1080 BITC only broadcast")
        << "25"     << "10:00:00:00" << 1 << "1234ABCD" << QSize(1920, 1080) << 4  << false << true  << true  << true  ;
    // 641 is not a multiple of four, so a row padded to whole 32-bit words, as QImage does with
    // grey images, would shift the bytes that follow.
    QTest::newRow("23.976 odd 641x359 UB+BITC")
        << "23.976" << "11:11:11:00" << 2 << "11111111" << QSize(641, 359)   << 3  << true  << true  << false << true  ;
    // The last column is false here: the canvas has to give up composing and still deliver the
    // same picture.
    QTest::newRow("25 fps tiny 180x60, glyphs close enough to share pixels")
        << "25"     << "10:00:00:00" << 2 << "ABCDEF01" << QSize(180, 60)    << 2  << true  << true  << false << false ;
    QTest::newRow("25 fps tiny 96x20, text at 1 point")
        << "25"     << "10:00:00:00" << 1 << "88888888" << QSize(96, 20)     << 4  << true  << true  << true  << false ;
    QTest::newRow("25 fps text reaching the VITC rows")
        << "25"     << "10:00:00:00" << 1 << "1234ABCD" << QSize(480, 40)    << 20 << true  << true  << false << false ;
    QTest::newRow("24 fps 720x576 no text")
        << "24"     << "10:00:00:00" << 1 << "1234ABCD" << QSize(720, 576)   << 4  << false << false << true  << true  ;
    // clang-format on
}

// Every frame of a few seconds against the plain painting, byte for byte.
void TestFrameCanvas::sameAsPlainPainting()
{
    QFETCH(QString, rate);
    QFETCH(QString, start);
    QFETCH(int, seconds);
    QFETCH(QString, userBits);
    QFETCH(QSize, size);
    QFETCH(int, vitcHeight);
    QFETCH(bool, ub);
    QFETCH(bool, bitc);
    QFETCH(bool, broadcast);
    QFETCH(bool, composed);

    const FrameSettings settings { size.width(), size.height(), vitcHeight, ub, bitc,
        broadcast ? VitcCell::Broadcast : VitcCell::Fit };
    const FramePainter frame(settings);
    // Made once, outside the loop, so that each frame is painted after the one before it, as in a
    // real clip.
    FrameCanvas canvas(frame);
    const int64_t first = Timecode(rate.toStdString(), start.toStdString()).frame_number();
    // At 25 fps, 3 seconds give 75 frames. The count uses the whole-number rate, since the loop
    // steps through frame numbers and not through time.
    const int count = seconds * Timecode(rate.toStdString(), int64_t(0)).integerRate();
    int composedFrames = 0;
    for (int64_t n = first; n < first + count; ++n) {
        const QString timecode = QString::fromStdString(Timecode(rate.toStdString(), n).text());
        const QByteArray made = canvas.paint(lineOf(timecode, userBits), timecode, userBits);
        // Adds 1 for a composed frame and 0 for a plain one.
        composedFrames += canvas.lastComposed();
        const QByteArray reference = referenceFrame(frame, timecode, userBits);
        // Comes before compare, which needs equal lengths. It also catches the empty array that
        // referenceFrame returns for a picture that is not grey.
        QCOMPARE(made.size(), reference.size());
        const Difference difference = compare(made, reference, settings);
        QVERIFY2(difference.lineRowsDiffering == 0 && difference.pixels == 0,
            qPrintable(QString("%1: %2 pixels of the VITC rows and %3 below differ, by up to %4")
                           .arg(timecode)
                           .arg(difference.lineRowsDiffering)
                           .arg(difference.pixels)
                           .arg(difference.largest)));
    }
    // All frames of a row or none. Identical bytes alone would not reveal a canvas that had
    // quietly gone back to plain painting.
    QCOMPARE(composedFrames, composed ? count : 0);
}

// All in one: each clip's user bits, and back to the first.
void TestFrameCanvas::userBitsChangeBetweenFrames()
{
    const FramePainter frame(FrameSettings { 480, 270, 4, true, true, VitcCell::Fit });
    FrameCanvas canvas(frame);
    // The timecode stays the same, so the user bits are all that changes. Returning to the first
    // value shows whether anything of the second one lingers.
    for (const QString& userBits : QStringList { "00000000", "FEDCBA98", "00000000" }) {
        const QByteArray made = canvas.paint(lineOf("10:00:00:00", userBits), "10:00:00:00", userBits);
        QVERIFY(canvas.lastComposed());
        QVERIFY2(made == referenceFrame(frame, "10:00:00:00", userBits), qPrintable(userBits));
    }
}

// Fonts and text painting need a GUI application object, which this macro creates.
QTEST_MAIN(TestFrameCanvas)
#include "tst_frame_canvas.moc"
