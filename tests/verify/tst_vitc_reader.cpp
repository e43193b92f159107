/*
 * Checks the VITC reader on grey pictures painted in memory, so no video file or codec is needed.
 * lineOf() makes a valid line from a label, paint() draws it at a chosen position and cell width,
 * and readVitc() has to give back the same bits, or the right status when the line is damaged or
 * absent. The field mark is tested on a result filled in by hand.
 */
#include "vitc_line_of.h"
#include "vitc_reader.h"

#include <QtTest>

#include <cmath>
#include <vector>

namespace {

// Rows of a grey picture with the line painted as white cells `cell` pixels wide from `x0`,
// on `lineRows` rows from `firstRow`, the rest black; `blur` averages each pixel with its
// neighbours, as lossy codecs soften edges.
std::vector<uint8_t> paint(
    const VitcLine& line, int width, int rows, double x0, double cell, int firstRow, bool blur)
{
    std::vector<uint8_t> picture(size_t(width * rows), 16);
    // The line takes four rows, or fewer where the picture ends first.
    for (int r = firstRow; r < std::min(rows, firstRow + 4); ++r) {
        std::vector<uint8_t> row(size_t(width), 16);
        for (int i = 0; i < vitcBitCount; ++i)
            if (line[size_t(i)])
                for (int x = int(std::lround(x0 + i * cell)); x < int(std::lround(x0 + (i + 1) * cell)); ++x)
                    row[size_t(x)] = 235;
        for (int x = 0; x < width; ++x) {
            const int left = row[size_t(std::max(0, x - 1))];
            const int right = row[size_t(std::min(width - 1, x + 1))];
            // Reads from the sharp row and writes to the picture, so softened pixels do not feed
            // into their neighbours. At an edge, white becomes (16 + 2 * 235 + 235) / 4 = 180 and
            // black 70.
            picture[size_t(r * width + x)]
                = blur ? uint8_t((left + 2 * row[size_t(x)] + right) / 4) : row[size_t(x)];
        }
    }
    return picture;
}

} // namespace

class TestVitcReader : public QObject {
    Q_OBJECT
private slots:
    void geometries_data();
    void geometries();
    void flippedBitFailsTheCheckWord();
    void blackPictureHasNoLine();
    void fieldMark_data();
    void fieldMark();
};

void TestVitcReader::geometries_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("cell");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<bool>("blur");

    // Ours: cells of W / 90 whole pixels, centred.
    QTest::newRow("ours 480") << 480 << 15.0 << 5.0 << 0 << false;
    // 720 / 90 is exactly 8, so the line fills the row with no black margin.
    QTest::newRow("ours 720") << 720 << 0.0 << 8.0 << 0 << false;
    // 1920 / 90 is cut to 21; 90 cells take 1890 pixels and leave 15 on each side.
    QTest::newRow("ours 1920 softened") << 1920 << 15.0 << 21.0 << 0 << true;
    // Broadcast: cells of W / 96, not always whole pixels, the line a few rows down.
    QTest::newRow("broadcast 720") << 720 << 15.0 << 7.5 << 10 << false;
    QTest::newRow("broadcast 720 softened") << 720 << 15.0 << 7.5 << 10 << true;
    QTest::newRow("broadcast 1920") << 1920 << 40.0 << 20.0 << 19 << false;
}

void TestVitcReader::geometries()
{
    QFETCH(int, width);
    QFETCH(double, x0);
    QFETCH(double, cell);
    QFETCH(int, firstRow);
    QFETCH(bool, blur);
    const VitcLine line = lineOf("01:23:45;12", "1234ABCD");
    const std::vector<uint8_t> picture = paint(line, width, 32, x0, cell, firstRow, blur);

    const VitcRead read = readVitc(picture.data(), width, 32);
    QCOMPARE(int(read.status), int(VitcRead::Status::Good));
    QCOMPARE(read.label().text(), QString("01:23:45;12"));
    // The label does not show the user bits, so the whole line is compared too.
    QVERIFY(std::equal(line.begin(), line.end(), read.bits.begin()));
}

void TestVitcReader::flippedBitFailsTheCheckWord()
{
    VitcLine line = lineOf("10:00:00:05", "00000000");
    // Changed after the line was completed, so its check word no longer fits its bits.
    line[15] = 1;
    const std::vector<uint8_t> picture = paint(line, 480, 8, 15, 5, 0, false);
    QCOMPARE(int(readVitc(picture.data(), 480, 8).status), int(VitcRead::Status::CheckError));
}

void TestVitcReader::blackPictureHasNoLine()
{
    const std::vector<uint8_t> picture(480 * 8, 16);
    QCOMPARE(int(readVitc(picture.data(), 480, 8).status), int(VitcRead::Status::None));
}

void TestVitcReader::fieldMark_data()
{
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("twentyFive");
    QTest::addColumn<bool>("marked");
    QTest::newRow("bit 35 at 30-frame rates") << 35 << false << true;
    QTest::newRow("bit 75 at 25-frame rates") << 75 << true << true;
    // The same bit as in the first row with the opposite answer: the place of the mark depends on
    // the rate.
    QTest::newRow("bit 35 means nothing at 25") << 35 << true << false;
}

void TestVitcReader::fieldMark()
{
    QFETCH(int, bit);
    QFETCH(bool, twentyFive);
    QFETCH(bool, marked);
    VitcRead read;
    read.bits[size_t(bit)] = 1;
    QCOMPARE(read.fieldMark(twentyFive), marked);
}

QTEST_GUILESS_MAIN(TestVitcReader)
#include "tst_vitc_reader.moc"
