/*
 * Encodes small images with PngWriter and decodes the result with Qt's own PNG reader, so that two
 * independent implementations must agree on the pixels. Raw bytes are compared just for the
 * signature, the image header and the closing chunk. A last test writes to a path that cannot be
 * opened and looks at the error text.
 */
#include "video/png_file.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// QImage leaves new pixels uninitialised, so the fill is needed before a comparison means
// anything.
QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

} // namespace

class TestPngFile : public QObject {
    Q_OBJECT
private slots:
    void readsBackExactly_data();
    void readsBackExactly();
    void oneWriterForFramesOfAnySize();
    void header();
    void unwritablePathIsReported();
};

void TestPngFile::readsBackExactly_data()
{
    QTest::addColumn<QImage>("image");
    QImage frame = canvas(480, 270);
    {
        // The inner block ends the painter before the frame is copied into a row.
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(15, 0, 5, 4, Qt::white);
        painter.fillRect(465, 0, 5, 4, Qt::white);
        painter.setBrush(QColor(200, 200, 200));
        painter.drawEllipse(QRectF(20.5, 220.3, 100.2, 30.7));
    }
    QImage colours = canvas(33, 7);
    // The largest channel values are 32 * 7 = 224, 6 * 30 = 180 and 32 * 6 = 192, so none
    // overflows a byte.
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgb(x * 7, y * 30, (x * y) % 256));
    QImage blackEnd = canvas(90, 40);
    blackEnd.setPixel(89, 0, qRgb(1, 2, 3));

    QTest::newRow("frame: blocks, grey antialiased shape, black runs between") << frame;
    QTest::newRow("all black") << canvas(480, 270);
    QTest::newRow("every row different, odd width") << colours;
    QTest::newRow("content only in the first row") << blackEnd;
    QTest::newRow("one pixel") << canvas(1, 1);
}

void TestPngFile::readsBackExactly()
{
    QFETCH(QImage, image);
    PngWriter writer;
    const QImage back = QImage::fromData(writer.encode(image), "PNG");
    QVERIFY(!back.isNull());
    // QImage comparison includes the pixel format, and the reader may choose another one than
    // RGB32.
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), image);
}

// The kept black runs belong to one width: a writer that changes sizes must not reuse them.
void TestPngFile::oneWriterForFramesOfAnySize()
{
    PngWriter writer;
    for (const QSize size : { QSize(480, 270), QSize(1920, 40), QSize(480, 270), QSize(64, 270) }) {
        QImage image = canvas(size.width(), size.height());
        image.setPixel(size.width() / 2, size.height() / 2, qRgb(200, 200, 200));
        QCOMPARE(QImage::fromData(writer.encode(image), "PNG").convertToFormat(QImage::Format_RGB32), image);
    }
}

void TestPngFile::header()
{
    PngWriter writer;
    const QByteArray png = writer.encode(canvas(480, 270));
    QCOMPARE(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // The explicit length keeps the zero bytes, at which a plain C string would end. 0x0d is 13,
    // the size of the header data compared next.
    QCOMPARE(png.mid(8, 8), QByteArray("\0\0\0\x0dIHDR", 8));
    QCOMPARE(
        png.mid(16, 13), QByteArray("\0\0\x01\xe0\0\0\x01\x0e\x08\x02\0\0\0", 13)); // 480 x 270, 8-bit RGB
    QVERIFY(png.endsWith(QByteArray("\0\0\0\0IEND\xae\x42\x60\x82", 12)));
}

void TestPngFile::unwritablePathIsReported()
{
    QTemporaryDir folder;
    // The folder "missing" is never created, so the file cannot be opened.
    const QString path = folder.filePath("missing/frame.png");
    PngWriter writer;
    QString error;
    QVERIFY(!writer.write(canvas(8, 8), path, &error));
    QVERIFY2(error.startsWith(path + ": "), qPrintable(error));
}

QTEST_MAIN(TestPngFile)
#include "tst_png_file.moc"
