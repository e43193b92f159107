// The frame settings of a render, read from the settings store once.

#include "prefs/prefs.h"
#include "render/movie_jobs.h"
#include "vitc_line_of.h"

#include <QtTest>

namespace {

// Stores sizes as text, asks framePainter() for a painter, and checks either the settings it ended
// up with or the message it refused with. prefsWithSizes() puts the three texts in through
// setText(), which keeps even "tall" or an empty text, so the checking under test is
// framePainter()'s own. framePainter() only reads the store; the evened size gets back into it by
// a separate call to storePaintedSize(). The painter may be dereferenced only after it has been
// tested, and error() is read only when there is none.
Prefs prefsWithSizes(const QString& width, const QString& height, const QString& vitcHeight)
{
    Prefs prefs(Platform::current());
    prefs.setText(SettingKey::Hsize, width);
    prefs.setText(SettingKey::Vsize, height);
    prefs.setText(SettingKey::vitcHeight, vitcHeight);
    return prefs;
}

} // namespace

class TestFrameSetup : public QObject {
    Q_OBJECT
private slots:
    void setupEvensSizes_data();
    void setupEvensSizes();
    void setupRefusesUnusableSizes_data();
    void setupRefusesUnusableSizes();
    void setupReadsVitcCell_data();
    void setupReadsVitcCell();
};

// Odd sizes are lowered to the next even number, never raised: 481 by 271 becomes 480 by 270.
void TestFrameSetup::setupEvensSizes_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("storedWidth");
    QTest::addColumn<QString>("storedHeight");
    QTest::newRow("odd width and height lose one") << "481"
                                                   << "271"
                                                   << "480"
                                                   << "270";
    QTest::newRow("even sizes stay") << "1920"
                                     << "1080"
                                     << "1920"
                                     << "1080";
    // The smallest sizes that still pass after evening, 90 wide and 2 high.
    QTest::newRow("91 becomes 90, 3 becomes 2") << "91"
                                                << "3"
                                                << "90"
                                                << "2";
    // 8192 itself is allowed, and 8191 goes down to 8190.
    QTest::newRow("8192 is the largest side") << "8192"
                                              << "8191"
                                              << "8192"
                                              << "8190";
}

void TestFrameSetup::setupEvensSizes()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, storedWidth);
    QFETCH(QString, storedHeight);
    // A VITC height of 2 fits each row: it may not exceed the evened height, which is 2 in the row
    // that starts from 3.
    Prefs prefs = prefsWithSizes(width, height, "2");
    const auto painter = framePainter(prefs);
    // The message may be worked out even when the check passes, so error() is asked for only when
    // there is no painter.
    QVERIFY2(painter, qPrintable(painter ? QString() : painter.error()));
    QCOMPARE(prefs.text(SettingKey::Hsize), width); // the check changes no setting
    QCOMPARE(prefs.text(SettingKey::Vsize), height);
    // Only this call writes the evened size to the store, which is why the two checks for the
    // typed texts stand before it.
    storePaintedSize(prefs, painter->settings());
    QCOMPARE(prefs.text(SettingKey::Hsize), storedWidth);
    QCOMPARE(prefs.text(SettingKey::Vsize), storedHeight);
    QCOMPARE(painter->settings().width, storedWidth.toInt());
    QCOMPARE(painter->settings().height, storedHeight.toInt());
    // The painted image itself must have the evened size, not only the settings that describe it.
    QCOMPARE(painter->paint(lineOf("00:00:00:00", "00000000"), "00:00:00:00", "00000000").size(),
        QSize(storedWidth.toInt(), storedHeight.toInt()));
}

// Each row spoils one size, or two, and gives the one message expected.
void TestFrameSetup::setupRefusesUnusableSizes_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("vitcHeight");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty width") << ""
                                 << "271"
                                 << "4"
                                 << "H size must be a whole number of at least 90 pixels, not \"\".";
    QTest::newRow("zero width") << "0"
                                << "271"
                                << "4"
                                << "H size must be a whole number of at least 90 pixels, not \"0\".";
    // 1 is judged against the minimum of 90 and quoted as typed, not as the 0 it would even to.
    QTest::newRow("width 1 would even to 0")
        << "1"
        << "271"
        << "4"
        << "H size must be a whole number of at least 90 pixels, not \"1\".";
    // Fewer than 90 pixels leave the VITC line's 90 blocks no pixel each: a black frame.
    QTest::newRow("width 88: no room for the blocks")
        << "88"
        << "271"
        << "4"
        << "H size must be a whole number of at least 90 pixels, not \"88\".";
    QTest::newRow("width 89") << "89"
                              << "271"
                              << "4"
                              << "H size must be a whole number of at least 90 pixels, not \"89\".";
    QTest::newRow("fraction") << "481"
                              << "12.5"
                              << "4"
                              << "V size must be a whole number of at least 2 pixels, not \"12.5\".";
    QTest::newRow("word") << "481"
                          << "tall"
                          << "4"
                          << "V size must be a whole number of at least 2 pixels, not \"tall\".";
    QTest::newRow("empty VITC height") << "481"
                                       << "271"
                                       << ""
                                       << "VITC height must be a whole number of pixels, not \"\".";
    QTest::newRow("negative VITC height") << "481"
                                          << "271"
                                          << "-4"
                                          << "VITC height must be a whole number of pixels, not \"-4\".";
    // 8194 is even, so evening does not bring it back within the limit.
    QTest::newRow("width past 8192") << "8194"
                                     << "271"
                                     << "4"
                                     << "H size must be a whole number of at most 8192 pixels, not \"8194\".";
    // Both sides are too large, but only the H size is named: the width is judged before the
    // height.
    QTest::newRow("20000 square") << "20000"
                                  << "20000"
                                  << "4"
                                  << "H size must be a whole number of at most 8192 pixels, not \"20000\".";
    QTest::newRow("height past 8192")
        << "481"
        << "100000"
        << "4"
        << "V size must be a whole number of at most 8192 pixels, not \"100000\".";
    // Too large for a 32-bit int, so it fails as a number and gets the "at least 90" message
    // instead of the "at most 8192" one.
    QTest::newRow("width past int")
        << "99999999999"
        << "271"
        << "4"
        << "H size must be a whole number of at least 90 pixels, not \"99999999999\".";
    // The limit is the height after evening: 271 becomes 270, so a VITC height of 271 is one too
    // many although it equals the V size typed.
    QTest::newRow("VITC height above the evened height")
        << "481"
        << "271"
        << "271"
        << "VITC height must be a whole number of at most 270 pixels (the V size), not \"271\".";
    // 2000000000 still fits a 32-bit int (up to 2147483647), so unlike the width above it is read
    // as a number and gets the message with the upper limit.
    QTest::newRow("huge VITC height")
        << "481"
        << "271"
        << "2000000000"
        << "VITC height must be a whole number of at most 270 pixels (the V size), "
           "not \"2000000000\".";
}

// Nothing is stored back when any size is refused: the odd width stays as typed.
void TestFrameSetup::setupRefusesUnusableSizes()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, vitcHeight);
    QFETCH(QString, message);
    Prefs prefs = prefsWithSizes(width, height, vitcHeight);
    const auto painter = framePainter(prefs);
    // Leaves the test if a painter was made, so error() below is read only after a refusal.
    QVERIFY(!painter);
    QCOMPARE(painter.error(), message);
    QCOMPARE(prefs.text(SettingKey::Hsize), width);
    QCOMPARE(prefs.text(SettingKey::Vsize), height);
}

// An empty "stored" means that the setting is left alone, not that an empty text is stored.
// firstEdge has no meaning in the refused row, as the test returns before using it.
void TestFrameSetup::setupReadsVitcCell_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("firstEdge");
    QTest::newRow("fit, the default") << "" << true << 0;
    QTest::newRow("broadcast") << "broadcast" << true << 23;
    QTest::newRow("anything else is refused") << "Broadcast" << false << 0;
}

void TestFrameSetup::setupReadsVitcCell()
{
    QFETCH(QString, stored);
    QFETCH(bool, accepted);
    QFETCH(int, firstEdge);
    // 720 by 486 with a VITC height of 4 is even and within the limits, so only the cell setting
    // can cause a refusal.
    Prefs prefs = prefsWithSizes("720", "486", "4");
    if (!stored.isEmpty())
        prefs.setText(SettingKey::vitcCell, stored);
    const auto painter = framePainter(prefs);
    QCOMPARE(bool(painter), accepted);
    // The refused row ends here, since there is no painter to dereference. setText() let
    // "Broadcast" into the store, so framePainter() has to check the spelling itself.
    if (!accepted) {
        QCOMPARE(painter.error(), QString("VITC cell must be fit or broadcast, not \"%1\".").arg(stored));
        return;
    }
    // Of the accepted rows, only the one that stores nothing expects Fit.
    QCOMPARE(painter->settings().vitcCell, stored.isEmpty() ? VitcCell::Fit : VitcCell::Broadcast);
    // Shows that the setting reaches the geometry: at a width of 720 the first edge is at 0 for
    // Fit and at 23 for Broadcast.
    QCOMPARE(painter->cellEdge(0), firstEdge);
}

QTEST_MAIN(TestFrameSetup)
#include "tst_frame_setup.moc"
