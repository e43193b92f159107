/*
 * Tests the pictures that FramePainter makes, pixel by pixel where the result can be calculated
 * and within a tolerance where it depends on glyph shapes. The painter settles cell edges and font
 * size from its settings; paint then receives the VITC line, the timecode and the user bits of one
 * frame. The tests cover the two cell layouts, where the text sits, which text is chosen, how its
 * size is found, and that the result is pure grey. The expected font sizes hold just for the font
 * family checked in the first test.
 */
#include "video/frame_painter.h"
#include "video/vitc_line.h"
#include "vitc_line_of.h"

#include <QFontInfo>
#include <QPainterPath>
#include <QtTest>

namespace {

const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);

// Defaults to four VITC rows with both texts on. The cell layout is left at its own default;
// broadcastCells changes it afterwards.
FrameSettings frame(int width, int height, int vitcHeight = 4, bool userBits = true, bool timecode = true)
{
    FrameSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vitcHeight = vitcHeight;
    settings.userBits = userBits;
    settings.timecode = timecode;
    return settings;
}

// The smallest rectangle holding every pixel that is not black, below the VITC rows.
QRect textBounds(const QImage& image, int vitcHeight)
{
    // Starts as a null rectangle, and joining a pixel to that gives the pixel's own rectangle. A
    // picture without text therefore returns null, which the callers test for.
    QRect bounds;
    for (int y = vitcHeight; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != black)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// States the size rule separately from the painter: 20 pixels free on either side, and nine tenths
// of the height under the VITC rows less 4. For 480x270 with 4 rows that allows 440 by (270 - 4 -
// 4) * 0.9 = 235.8 pixels.
bool fits(const QString& text, int size, const FrameSettings& settings)
{
    QPainterPath outline;
    outline.addText(0, 0, FramePainter::textFont(size), text);
    const QRectF bounds = outline.boundingRect();
    return bounds.width() <= settings.width - 40
        && bounds.height() <= (settings.height - settings.vitcHeight - 4) * 0.9;
}

} // namespace

class TestFramePainter : public QObject {
    Q_OBJECT
private slots:
    void arialResolvesToItsMetricTwin();
    void blocks_data();
    void blocks();
    void broadcastCells_data();
    void broadcastCells();
    void textPlacement_data();
    void textPlacement();
    void textChoice_data();
    void textChoice();
    void fontSize_data();
    void fontSize();
    void defaultFontSize();
    void greyOnly_data();
    void greyOnly();
};

void TestFramePainter::arialResolvesToItsMetricTwin()
{
    // QFontInfo tells which font is really used, not which was asked for. Liberation Sans has the
    // same character widths as Arial; another substitute would change the measured sizes.
    const QFontInfo info(FramePainter::textFont(28));
    QVERIFY2(info.family() == "Liberation Sans" || info.family() == "Arial", qPrintable(info.family()));
    QVERIFY(info.bold());
    QVERIFY(!info.italic());
}

void TestFramePainter::blocks_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("vitcHeight");
    QTest::addColumn<int>("blockWidth");
    QTest::addColumn<int>("firstBlockX");
    // The block width is W / 90 rounded down, and the rest is split between the two sides. For
    // 1920 that is 21 pixels, 21 * 90 = 1890, and half of the 30 left over is 15.
    QTest::newRow("480 wide: 5 px from 15 to 465") << 480 << 4 << 5 << 15;
    QTest::newRow("1920 wide: 21 px from 15") << 1920 << 4 << 21 << 15;
    QTest::newRow("1280 wide: 14 px from 10") << 1280 << 4 << 14 << 10;
    QTest::newRow("720 wide: 8 px from 0") << 720 << 4 << 8 << 0;
    QTest::newRow("taller blocks") << 480 << 12 << 5 << 15;
    // 88 / 90 rounds down to 0, so the empty line starts in the middle, at 44.
    QTest::newRow("below 90 wide: no block") << 88 << 4 << 0 << 44;
    // The width and the start are worked out as usual; there are just no rows to draw them in.
    QTest::newRow("VITC height 0: no block") << 480 << 0 << 5 << 15;
}

void TestFramePainter::blocks()
{
    QFETCH(int, width);
    QFETCH(int, vitcHeight);
    QFETCH(int, blockWidth);
    QFETCH(int, firstBlockX);
    // Both texts are off, so everything below the line has to be black.
    const FramePainter painter(frame(width, 270, vitcHeight, false, false));
    QCOMPARE(painter.blockWidth(), blockWidth);
    QCOMPARE(painter.firstBlockX(), firstBlockX);

    const QImage image = painter.paint(lineOf("01:23:45;12", "1234ABCD"), "01:23:45;12", "1234ABCD");
    QCOMPARE(image.format(), QImage::Format_RGB32);
    const VitcLine line = lineOf("01:23:45;12", "1234ABCD");
    for (int x = 0; x < width; ++x) {
        // The maximum avoids a division by zero in the row without blocks. Outside the line this
        // index can be negative or past the end; inLine is tested first, so it is not used there.
        const int bit = (x - firstBlockX) / qMax(1, blockWidth);
        const bool inLine = blockWidth > 0 && x >= firstBlockX && x < firstBlockX + 90 * blockWidth;
        const QRgb expected = inLine && line[bit] ? white : black;
        for (int y = 0; y < vitcHeight; ++y)
            QVERIFY2(image.pixel(x, y) == expected, qPrintable(QString("x %1 y %2").arg(x).arg(y)));
        // The first row under the blocks must be black already: the blocks end exactly at the set
        // height.
        QCOMPARE(image.pixel(x, vitcHeight), black);
    }
    QVERIFY(textBounds(image, vitcHeight).isNull());
}

void TestFramePainter::broadcastCells_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("firstEdge");
    QTest::addColumn<int>("lastEdge");
    // The widths that rounding may produce. At 720 the exact edges 22.5, 30 and 37.5 become 23, 30
    // and 38, which makes cells of 7 and 8 pixels.
    QTest::addColumn<QList<int>>("cellWidths");
    // W / 32 + k W / 96 to the nearest pixel.
    QTest::newRow("720: 7.5 px from 22.5, cells of 7 and 8") << 720 << 23 << 698 << QList<int> { 7, 8 };
    QTest::newRow("1440: 15 px from 45") << 1440 << 45 << 1395 << QList<int> { 15 };
    QTest::newRow("1920: 20 px from 60") << 1920 << 60 << 1860 << QList<int> { 20 };
    QTest::newRow("3840: 40 px from 120") << 3840 << 120 << 3720 << QList<int> { 40 };
    // At this width W / 96 is exactly 5, so the result equals the block layout of the test above.
    QTest::newRow("480: 5 px from 15") << 480 << 15 << 465 << QList<int> { 5 };
}

// The cells follow one another without gaps, and the line is centred.
void TestFramePainter::broadcastCells()
{
    QFETCH(int, width);
    QFETCH(int, firstEdge);
    QFETCH(int, lastEdge);
    QFETCH(QList<int>, cellWidths);
    FrameSettings settings = frame(width, 270, 4, false, false);
    settings.vitcCell = VitcCell::Broadcast;
    const FramePainter painter(settings);
    QCOMPARE(painter.cellEdge(0), firstEdge);
    QCOMPARE(painter.cellEdge(90), lastEdge);
    // Rounding can shift the line by one pixel: at 720 there are 23 pixels on the left and 720 -
    // 698 = 22 on the right.
    QVERIFY(qAbs(firstEdge - (width - lastEdge)) <= 1);
    for (int cell = 0; cell < 90; ++cell)
        QVERIFY2(cellWidths.contains(painter.cellEdge(cell + 1) - painter.cellEdge(cell)),
            qPrintable(QString::number(cell)));

    const VitcLine line = lineOf("01:23:45;12", "1A2B3C4D");
    const QImage image = painter.paint(line, "01:23:45;12", "1A2B3C4D");
    for (int x = 0; x < width; ++x) {
        int cell = 0;
        // Moves on to the cell whose right edge lies beyond x. Left of the line it stays at 0, and
        // right of it it ends at 90.
        while (cell < 90 && painter.cellEdge(cell + 1) <= x)
            ++cell;
        // Both ends are excluded before line[cell] is read, as 90 is no valid cell. This local
        // flag hides the colour constant of the same name, so the colour is written out below.
        const bool white = x >= firstEdge && cell < 90 && line[cell];
        for (int y = 0; y < 4; ++y)
            QVERIFY2(image.pixel(x, y) == (white ? qRgb(255, 255, 255) : black),
                qPrintable(QString("x %1 y %2").arg(x).arg(y)));
    }
}

void TestFramePainter::textPlacement_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("480x270") << 480 << 270;
    QTest::newRow("1920x1080") << 1920 << 1080;
    QTest::newRow("720x486") << 720 << 486;
}

// The timecode digits sit on the baseline at y = V - fontsize from x = 20; the outline is
// filled with (200, 200, 200) over a black stroke, so every text pixel is a grey.
void TestFramePainter::textPlacement()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const FramePainter painter(frame(width, height));
    const QImage image = painter.paint(lineOf("10:00:00:00", "1234ABCD"), "10:00:00:00", "1234ABCD");
    // QRect counts its right and bottom edges as part of the rectangle, so bottom() is the last
    // row with text in it.
    const QRect text = textBounds(image, 4);
    const int baseline = height - painter.fontsize();
    // Round digits reach a little below the baseline.
    QVERIFY2(qAbs(text.bottom() - (baseline - 1)) <= 1 + painter.fontsize() / 40,
        qPrintable(QString("bottom %1 baseline %2").arg(text.bottom()).arg(baseline)));
    // One pixel of tolerance on the left for the softened edge, and up to a quarter of the font
    // size for the blank space that belongs to the first character.
    QVERIFY2(text.left() >= 19 && text.left() <= 20 + painter.fontsize() / 4,
        qPrintable(QString::number(text.left())));
    // The chosen size is the first that no longer fits, so the text may run a little into the
    // right margin.
    QVERIFY(text.right() <= width - 20 + painter.fontsize() / 4);

    bool filled = false;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) <= 200);
            // At least one pixel must reach the full grey; the upper limit alone would also accept
            // text that is too faint.
            filled = filled || pixel == qRgb(200, 200, 200);
        }
    QVERIFY(filled);
}

void TestFramePainter::textChoice_data()
{
    QTest::addColumn<bool>("userBits");
    QTest::addColumn<bool>("timecode");
    QTest::addColumn<QString>("text");
    QTest::newRow("both: user bits, one space, timecode") << true << true << "1234ABCD 01:23:45;12";
    // The space stays in the text although nothing follows it; it leaves no mark in the picture.
    QTest::newRow("user bits alone keep the trailing space") << true << false << "1234ABCD ";
    QTest::newRow("timecode alone") << false << true << "01:23:45;12";
    QTest::newRow("neither: no text") << false << false << "";
}

void TestFramePainter::textChoice()
{
    QFETCH(bool, userBits);
    QFETCH(bool, timecode);
    QFETCH(QString, text);
    const FramePainter painter(frame(480, 270, 4, userBits, timecode));
    QCOMPARE(painter.burntText("01:23:45;12", "1234ABCD"), text);
    // Font size 0 stands for a frame without text and must occur in no other case.
    QCOMPARE(painter.fontsize() == 0, text.isEmpty());

    const QRect bounds
        = textBounds(painter.paint(lineOf("01:23:45;12", "1234ABCD"), "01:23:45;12", "1234ABCD"), 4);
    QCOMPARE(bounds.isNull(), text.isEmpty());
    if (!text.isEmpty()) {
        QPainterPath expected;
        // Trimmed because the trailing space has no outline. The 3 pixels allowed below cover the
        // stroke and the softened edges.
        expected.addText(FramePainter::textLeft, 270 - painter.fontsize(), painter.font(), text.trimmed());
        QVERIFY(qAbs(bounds.width() - expected.boundingRect().width()) <= 3);
    }
}

void TestFramePainter::fontSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("vitcHeight");
    QTest::addColumn<bool>("userBits");
    QTest::addColumn<bool>("timecode");
    QTest::newRow("defaults, width decides") << 480 << 270 << 4 << true << true;
    QTest::newRow("HD") << 1920 << 1080 << 4 << true << true;
    // The height limit is (100 - 4 - 4) * 0.9 = 82.8 pixels, which is reached long before the 1880
    // pixels of width.
    QTest::newRow("flat frame, height decides") << 1920 << 100 << 4 << true << true;
    QTest::newRow("timecode alone") << 480 << 270 << 4 << false << true;
    QTest::newRow("user bits alone") << 480 << 270 << 4 << true << false;
    // The 30 VITC rows leave (60 - 30 - 4) * 0.9 = 23.4 pixels for the text.
    QTest::newRow("tall VITC line") << 480 << 60 << 30 << true << true;
}

// The first size that no longer fits: one point above the largest that does.
void TestFramePainter::fontSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, vitcHeight);
    QFETCH(bool, userBits);
    QFETCH(bool, timecode);
    const FrameSettings settings = frame(width, height, vitcHeight, userBits, timecode);
    const FramePainter painter(settings);
    // The size is settled with a fixed sample text when the painter is made, before a timecode is
    // known, so it stays the same through a clip.
    const QString testText = painter.burntText("00:00:00;00", "AABBCCDD");
    const int size = painter.fontsize();
    // Makes sure that the search got past its smallest size; otherwise size - 1 would be no usable
    // font size.
    QVERIFY(size > 1);
    QVERIFY(!fits(testText, size, settings));
    QVERIFY(fits(testText, size - 1, settings));
}

void TestFramePainter::defaultFontSize()
{
    // Liberation Sans Bold at 96 dpi; a change here changes every burnt-in frame.
    QCOMPARE(FramePainter(frame(480, 270)).fontsize(), 29);
    // A width of 40 less the two margins leaves nothing, so no size fits and the search stops at
    // 1.
    QCOMPARE(FramePainter::chooseFontSize("AABBCCDD 00:00:00;00", 40, 270, 4), 1);
    // The opposite end: with far more room than needed, the upper limit decides.
    QCOMPARE(FramePainter::chooseFontSize("AABBCCDD 00:00:00;00", 100000, 100000, 4),
        FramePainter::largestFontSize);
}

void TestFramePainter::greyOnly_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("timecode");
    QTest::addColumn<QString>("userBits");
    QTest::newRow("480x270") << 480 << 270 << "01:23:45;12"
                             << "1234ABCD";
    QTest::newRow("1920x1080") << 1920 << 1080 << "23:59:59:24"
                               << "FFFFFFFF";
    QTest::newRow("720x486, odd geometry") << 720 << 486 << "10:07:38:19"
                                           << "0A1B2C3D";
    // Here text and blocks overlap, so grey edges are mixed with white as well as with black.
    QTest::newRow("tiny, text over the blocks") << 96 << 20 << "00:00:00:00"
                                                << "88888888";
}

// The frames travel to FFmpeg as one grey byte per pixel: every pixel must be grey.
void TestFramePainter::greyOnly()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, timecode);
    QFETCH(QString, userBits);
    const QImage image
        = FramePainter(frame(width, height)).paint(lineOf(timecode, userBits), timecode, userBits);
    int greys = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Text smoothed per colour channel, as for flat screens, would give coloured edges and
            // fail here.
            QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel),
                qPrintable(QString("(%1, %2) is %3").arg(x).arg(y).arg(pixel, 8, 16)));
            // Counts the pixels that are neither black, white nor the text grey.
            greys += qRed(pixel) != 0 && qRed(pixel) != 255 && qRed(pixel) != 200;
        }
    QVERIFY(greys > 0); // antialiased edges: levels between black, text grey and white
}

// An application object is needed here too, since the fonts are looked up through it.
QTEST_MAIN(TestFramePainter)
#include "tst_frame_painter.moc"
