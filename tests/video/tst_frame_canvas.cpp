#include "../support/vitc_line_of.h"
#include "timecode/timecode.h"
#include "video/frame_canvas.h"
#include "video/frame_painter.h"
#include "video/vitc_line.h"

#include <QPainter>
#include <QPainterPath>
#include <QtTest>

#include <cstring>

namespace {

// A frame painted the plain way, on a fresh image: black, the white blocks, then the text
// outlined with the default pen and filled grey.
QImage referenceFrame(const FramePainter& frame, const QString& timecode, const QString& userBits)
{
    const FrameSettings& settings = frame.settings();
    QImage image(settings.width, settings.height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    int x = frame.firstBlockX();
    for (const uint8_t bit : lineOf(timecode, userBits)) {
        if (bit)
            painter.fillRect(x, 0, frame.blockWidth(), settings.vitcHeight, Qt::white);
        x += frame.blockWidth();
    }
    if (settings.drawsText()) {
        QPainterPath path;
        path.addText(
            20, settings.height - frame.fontsize(), frame.font(), frame.burntText(timecode, userBits));
        painter.strokePath(path, painter.pen());
        painter.fillPath(path, QColor(200, 200, 200));
    }
    return image;
}

// Every byte, the unused alpha byte of RGB32 included.
bool sameBytes(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.format() == b.format() && a.sizeInBytes() == b.sizeInBytes()
        && std::memcmp(a.constBits(), b.constBits(), size_t(a.sizeInBytes())) == 0;
}

} // namespace

class TestFrameCanvas : public QObject {
    Q_OBJECT
private slots:
    void sameAsPlainPainting_data();
    void sameAsPlainPainting();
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
    QTest::addColumn<bool>("fromBackground"); // whether the saving applies to these frames

    QTest::newRow("25 fps 480x270 UB+BITC across a minute")
        << "25"
        << "10:00:58:00" << 4 << "1234ABCD" << QSize(480, 270) << 4 << true << true << true;
    QTest::newRow("29.97d 480x270 UB+BITC across dropped labels")
        << "29.97d"
        << "00:00:58;00" << 4 << "00000000" << QSize(480, 270) << 4 << true << true << true;
    QTest::newRow("30 fps 480x270 BITC only")
        << "30"
        << "23:59:58:00" << 3 << "1234ABCD" << QSize(480, 270) << 4 << false << true << true;
    QTest::newRow("25 fps 480x270 UB only")
        << "25"
        << "01:00:00:00" << 2 << "FEDCBA98" << QSize(480, 270) << 4 << true << false << true;
    QTest::newRow("29.97d 1920x1080 UB+BITC")
        << "29.97d"
        << "00:09:59;00" << 2 << "1234ABCD" << QSize(1920, 1080) << 8 << true << true << true;
    QTest::newRow("25 fps 1920x1080 BITC only")
        << "25"
        << "10:00:00:00" << 2 << "1234ABCD" << QSize(1920, 1080) << 4 << false << true << true;
    QTest::newRow("24 fps 720x576 no text")
        << "24"
        << "10:00:00:00" << 1 << "1234ABCD" << QSize(720, 576) << 4 << false << false << false;
    QTest::newRow("25 fps text reaching the VITC rows")
        << "25"
        << "10:00:00:00" << 1 << "1234ABCD" << QSize(480, 40) << 20 << true << true << false;
}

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
    QFETCH(bool, fromBackground);

    const FramePainter frame(FrameSettings { size.width(), size.height(), vitcHeight, ub, bitc });
    FrameCanvas canvas(frame);
    const int64_t first = Timecode(rate.toStdString(), start.toStdString()).frame_number();
    const int count = seconds * Timecode(rate.toStdString(), int64_t(0)).integerRate();
    for (int64_t n = first; n < first + count; ++n) {
        const QString timecode = QString::fromStdString(Timecode(rate.toStdString(), n).text());
        const QImage& painted = canvas.paint(lineOf(timecode, userBits), timecode, userBits);
        QVERIFY2(sameBytes(painted, referenceFrame(frame, timecode, userBits)), qPrintable(timecode));
        QCOMPARE(canvas.lastFromBackground(), fromBackground);
    }
}

QTEST_MAIN(TestFrameCanvas)
#include "tst_frame_canvas.moc"
