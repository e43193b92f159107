/*
 * Checks how the application gets its look at start: finding the resource files, applying the
 * theme's palette and applying the style sheet. Some tests write small theme or style files into a
 * temporary folder and hand it to AppContext, others use the shipped resources and measure real
 * widgets under them. Palette, style and style sheet belong to the one QApplication and would
 * carry over from test to test, so init() puts known values in place before each test and each
 * data row. Text printed to standard output is captured, because a theme that cannot be used
 * reports itself there.
 */
#include "base/app_context.h"
#include "stdout_capture.h"
#include "test_files.h"
#include "window/startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

namespace {

// The resource folder named by the build, so the shipped files are tested without the default
// look-up.
const QString shippedResources = QStringLiteral(PW_RESOURCES_DIR);
// The single line expected for every kind of unusable theme, whatever is wrong with it.
const QString failureLine = QStringLiteral("failed to import resources.themes.dark");

// At file level because a Qt message handler is a plain function and cannot carry an object. Clear
// it before installing the handler.
QStringList warningsSeen;
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug and info messages are left out; warnings and anything graver are kept.
    if (type != QtDebugMsg && type != QtInfoMsg)
        warningsSeen << message;
}

// A line edit that tells how much room its text gets in a box of a given size, by the rule
// of QLineEdit::paintEvent: the contents rectangle less the text margins and two pixels on
// either side, in which the text needs its width plus one pixel and the cursor.
class MeasuredLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // What the frame and padding take from the box is added to what the text needs. Suppose a box
    // 81 wide has a contents rectangle of 75 and the text measures 60: 81 - (75 - 4) + 60 + 2
    // gives 72, which fits. The height is reckoned the same way, without the extra pixels.
    QSize needed(QSize box)
    {
        resize(box);
        // Polishing applies the style sheet; before it, the font and the margins could still be
        // those of a plain line edit.
        ensurePolished();
        QStyleOptionFrame option;
        // initStyleOption() is protected, which is why measuring takes a subclass.
        initStyleOption(&option);
        const QRect contents = style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                                   .marginsRemoved(textMargins());
        const QFontMetrics metrics = fontMetrics();
        return QSize(box.width() - (contents.width() - 4) + metrics.horizontalAdvance(text()) + 2,
            box.height() - contents.height() + metrics.height());
    }
};

// A radio button that shows its indicator alone.
class MeasuredRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    // The style is asked where the indicator lies, and just that part of the button is painted
    // into the image. The caption therefore cannot affect the comparison of two buttons.
    QImage indicator()
    {
        ensurePolished();
        // A widget that was never shown has no layout to size it, so it gets the size it asks for
        // before the rectangle is computed.
        resize(sizeHint());
        QStyleOptionButton option;
        initStyleOption(&option);
        return grab(style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this)).toImage();
    }
};

// The size a control needs to show its caption whole, under the current style and style sheet.
QSize neededSize(const QString& kind, const QString& name, const QString& caption, QSize box)
{
    if (kind == "line edit") {
        MeasuredLineEdit edit(caption);
        // Gives style sheet rules that select by object name their effect on the measurement. The
        // other kinds are measured without a name.
        edit.setObjectName(name);
        return edit.needed(box);
    }
    // For these controls the size hint already covers caption, indicator and frame, so no
    // calculation of their own is needed.
    if (kind == "check box")
        return QCheckBox(caption).sizeHint();
    if (kind == "push button")
        return QPushButton(caption).sizeHint();
    if (kind == "radio button")
        return QRadioButton(caption).sizeHint();
    QComboBox combo;
    // With the default size policy the hint allows for the widest item in the list, not just the
    // current one, so the items here matter as much as the caption.
    combo.addItems({ "PNG", "RLE", "ProRes LT", "H264" });
    combo.setCurrentText(caption);
    return combo.sizeHint();
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void buildTreeHoldsTheResources_data();
    void buildTreeHoldsTheResources();
    void shippedThemeIsDark();
    void themeFileLayering();
    void unusableThemeChangesNothing_data();
    void unusableThemeChangesNothing();
    void styleSheetApplied();
    void missingStyleSheetIsSilent_data();
    void missingStyleSheetIsSilent();
    void shippedStyleSheetParses();
    void controlsFitTheirFixedSize_data();
    void controlsFitTheirFixedSize();
    void selectedRadioButtonStandsOut();

private:
    // A palette no theme gives, so that a change, or the lack of one, shows.
    QPalette marker_;
    // The style's name as init() found it. An earlier test may already have changed the style, so
    // it is recorded afresh each time.
    QString styleBefore_;
};

void TestStartup::init()
{
    // Cleared first, so that the palette and the style name below are taken without a style sheet
    // from the test before.
    qApp->setStyleSheet(QString());
    marker_ = qApp->style()->standardPalette();
    marker_.setColor(QPalette::Window, QColor("#123456"));
    qApp->setPalette(marker_);
    styleBefore_ = qApp->style()->objectName();
}

void TestStartup::buildTreeHoldsTheResources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("begins"); // empty for a folder
    QTest::newRow("themes") << "themes" << QByteArray();
    QTest::newRow("style sheet") << "style.css" << QByteArray("/*");
    QTest::newRow("manual, typeset at build time") << "manual.pdf" << QByteArray("%PDF-");
}

// The test programs sit beside the program in the build folder, so the default look-up of
// the application context must find what the build put there.
void TestStartup::buildTreeHoldsTheResources()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, begins);
    // An empty result means that none of the resource folders holds the name; the message then
    // lists the folders searched.
    const std::optional<QString> path = AppContext().resource(name);
    QVERIFY2(path, qPrintable(name + " not found in " + AppContext().resourceFolders().join(", ")));
    if (begins.isEmpty()) {
        QVERIFY(QFileInfo(*path).isDir());
        return;
    }
    QFile file(*path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only as many bytes as the expected beginning are read, enough to tell a real PDF or style
    // sheet from an empty or wrong file.
    QCOMPARE(file.read(begins.size()), begins);
}

void TestStartup::shippedThemeIsDark()
{
    StdoutCapture out;
    applyTheme(*qApp, AppContext({ shippedResources }));
    // A theme that loads says nothing; any line here would be the failure line.
    QCOMPARE(out.lines(), QStringList());

    const QPalette palette = QApplication::palette();
    QCOMPARE(qApp->style()->objectName(), QString("fusion"));
    // Lightness runs from 0 to 255. Window must lie below 80, the input background Base darker
    // still, and both text colours above 180.
    QVERIFY(palette.color(QPalette::Window).lightness() < 80);
    QVERIFY(palette.color(QPalette::Base).lightness() < palette.color(QPalette::Window).lightness());
    QVERIFY(palette.color(QPalette::WindowText).lightness() > 180);
    QVERIFY(palette.color(QPalette::Text).lightness() > 180);
    // Disabled captions must look disabled, yet stay readable on the window colour.
    const int disabledText = palette.color(QPalette::Disabled, QPalette::WindowText).lightness();
    QVERIFY(disabledText < palette.color(QPalette::WindowText).lightness());
    // With a window lightness of 50, for example, disabled text would need at least 91.
    QVERIFY(disabledText > palette.color(QPalette::Window).lightness() + 40);
}

// The active group serves as the base for the other two. Window is given there alone and must
// reach all three groups, while each group's own Text must win over the active one.
void TestStartup::themeFileLayering()
{
    QTemporaryDir folder;
    writeFile(folder.filePath("themes/dark.json"), R"({"palette": {
        "active": {"Window": "#102030", "Text": "#eeeeee"},
        "inactive": {"Text": "#cccccc"},
        "disabled": {"Text": "#405060"}}})");
    StdoutCapture out;
    applyTheme(*qApp, AppContext({ folder.path() }));
    QCOMPARE(out.lines(), QStringList());

    const QPalette palette = QApplication::palette();
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        QCOMPARE(palette.color(group, QPalette::Window), QColor("#102030"));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Text), QColor("#eeeeee"));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Text), QColor("#cccccc"));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), QColor("#405060"));
}

void TestStartup::unusableThemeChangesNothing_data()
{
    // The rows cover three stages of failure: no file to read, content that is not the expected
    // JSON, and a well-formed palette with an entry that cannot be used.
    QTest::addColumn<QString>("file"); // written under the resource folder; empty for none
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no themes folder") << "" << QByteArray();
    QTest::newRow("themes folder without dark") << "themes/light.json" << QByteArray(R"({"palette": {}})");
    QTest::newRow("themes is a file") << "themes" << QByteArray("dark");
    QTest::newRow("not JSON") << "themes/dark.json" << QByteArray("Window = #000000");
    QTest::newRow("JSON array") << "themes/dark.json" << QByteArray(R"([{"Window": "#000000"}])");
    QTest::newRow("no palette") << "themes/dark.json" << QByteArray(R"({"colours": {}})");
    // The valid Window beside the unknown role must not be applied either: a theme counts as a
    // whole or not at all.
    QTest::newRow("unknown role") << "themes/dark.json"
                                  << QByteArray(
                                         R"({"palette": {"active": {"Window": "#000", "Glow": "#fff"}}})");
    // NoRole is a name QPalette's role enumeration really has, but it stands for no colour, so
    // looking the name up is not enough to accept it.
    QTest::newRow("NoRole") << "themes/dark.json"
                            << QByteArray(R"({"palette": {"active": {"NoRole": "#fff"}}})");
    // An empty group is no fault in itself; "hover" is what makes this file unusable.
    QTest::newRow("unknown group") << "themes/dark.json"
                                   << QByteArray(R"({"palette": {"active": {}, "hover": {"Text": "#fff"}}})");
    // Five hex digits are no form of colour that QColor reads; three or six would be.
    QTest::newRow("colour that is no colour")
        << "themes/dark.json" << QByteArray(R"({"palette": {"active": {"Window": "#12345"}}})");
    QTest::newRow("colour that is a number")
        << "themes/dark.json" << QByteArray(R"({"palette": {"active": {"Window": 0}}})");
    QTest::newRow("cut short") << "themes/dark.json"
                               << QByteArray(R"({"palette": {"active": {"Window": "#000)");
}

void TestStartup::unusableThemeChangesNothing()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    // In the row without a file the resource folder stays empty.
    if (!file.isEmpty())
        writeFile(folder.filePath(file), content);

    StdoutCapture out;
    applyTheme(*qApp, AppContext({ folder.path() }));
    QCOMPARE(out.lines(), QStringList({ failureLine }));
    // Compared with the marker palette, so even one colour taken over from the broken file would
    // show. The style must not have been switched either.
    QCOMPARE(QApplication::palette(), marker_);
    QCOMPARE(qApp->style()->objectName(), styleBefore_);
}

void TestStartup::styleSheetApplied()
{
    QTemporaryDir folder;
    writeFile(folder.filePath("style.css"), "QLineEdit { color: #abcdef; }");
    StdoutCapture out;
    applyStyleSheet(*qApp, AppContext({ folder.path() }));
    QCOMPARE(out.lines(), QStringList());
    // The file's text is taken over unchanged.
    QCOMPARE(qApp->styleSheet(), QString("QLineEdit { color: #abcdef; }"));
}

void TestStartup::missingStyleSheetIsSilent_data()
{
    QTest::addColumn<bool>("folderInPlace");
    QTest::newRow("no style.css") << false;
    // The name exists but cannot be read as a file, so a test for existence alone would not be
    // enough.
    QTest::newRow("style.css is a folder") << true;
}

void TestStartup::missingStyleSheetIsSilent()
{
    QFETCH(bool, folderInPlace);
    QTemporaryDir folder;
    if (folderInPlace)
        QDir(folder.path()).mkdir("style.css");
    StdoutCapture out;
    applyStyleSheet(*qApp, AppContext({ folder.path() }));
    // Unlike a missing theme, a missing style sheet prints no line at all, and the application's
    // style sheet stays empty as init() left it.
    QCOMPARE(out.text(), QString());
    QCOMPARE(qApp->styleSheet(), QString());
}

void TestStartup::shippedStyleSheetParses()
{
    applyStyleSheet(*qApp, AppContext({ shippedResources }));
    // Without this check an unread file would pass, as an empty style sheet gives no warnings.
    QVERIFY(!qApp->styleSheet().isEmpty());
    warningsSeen.clear();
    // Installed just for the polishing, so that messages from elsewhere do not count.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    QLineEdit probe; // the style sheet is parsed when the first widget is polished
    probe.ensurePolished();
    // Put back before the comparison: a failing QCOMPARE returns at once and would leave the
    // collector installed for the tests that follow.
    qInstallMessageHandler(previous);
    QCOMPARE(warningsSeen, QStringList());
}

void TestStartup::controlsFitTheirFixedSize_data()
{
    // The tightest boxes of the main window: kind, object name, caption and fixed size.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("box");
    QTest::newRow("timecode field") << "line edit"
                                    << "tc_in"
                                    << "00:00:00:00" << QSize(81, 20);
    QTest::newRow("user bits field") << "line edit"
                                     << "UserBits"
                                     << "DEADBEEF" << QSize(71, 20);
    QTest::newRow("volume field") << "line edit"
                                  << "volume"
                                  << "-60" << QSize(51, 20);
    QTest::newRow("H size field") << "line edit"
                                  << "lineEdit_Hsize"
                                  << "1920" << QSize(41, 21);
    // The narrowest box. The text needs six pixels besides its own width, so even without any
    // frame the two digits could take no more than 15 of the 21.
    QTest::newRow("VITC height field") << "line edit"
                                       << "lineEdit_vitcHeight"
                                       << "44" << QSize(21, 21);
    // The leading space belongs to the caption and counts towards the width.
    QTest::newRow("Lowpass filter") << "check box"
                                    << "checkBox_lowpass"
                                    << " Lowpass filter" << QSize(121, 17);
    QTest::newRow("All in one file") << "check box"
                                     << "checkBox_allinone"
                                     << " All in one file" << QSize(151, 17);
    QTest::newRow("+ UB") << "check box"
                          << "checkBox_UB"
                          << "+ UB" << QSize(61, 20);
    QTest::newRow("Add clip") << "push button"
                              << "add_clip"
                              << "Add clip" << QSize(71, 21);
    QTest::newRow("Render") << "push button"
                            << "render"
                            << "Render" << QSize(101, 23);
    QTest::newRow("Make 24 hours, a quarter of its column") << "push button"
                                                            << "make_24"
                                                            << "Make 24 hours" << QSize(144, 40);
    QTest::newRow("29.97 non-drop-frame, a seventh of its column")
        << "radio button"
        << "set_2997"
        << "29.97 non-drop-frame" << QSize(145, 22);
    QTest::newRow("codec") << "combo box"
                           << "comboBox_codec"
                           << "ProRes LT" << QSize(91, 26);
}

void TestStartup::controlsFitTheirFixedSize()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, box);
    // Both are needed before anything is measured: the theme sets the style and the style sheet
    // alters padding and fonts, and the size of a control depends on them together.
    applyTheme(*qApp, AppContext({ shippedResources }));
    applyStyleSheet(*qApp, AppContext({ shippedResources }));

    const QSize needed = neededSize(kind, name, caption, box);
    // Both directions have to fit; on failure the message gives the size needed, to be set against
    // the row's box.
    QVERIFY2(needed.width() <= box.width() && needed.height() <= box.height(),
        qPrintable(QString("needs %1x%2").arg(needed.width()).arg(needed.height())));
}

// The frame-rate column is read at a glance: the selected button's mark must be large and
// bright against the dark base, not a grey point.
void TestStartup::selectedRadioButtonStandsOut()
{
    applyTheme(*qApp, AppContext({ shippedResources }));
    applyStyleSheet(*qApp, AppContext({ shippedResources }));
    // Two buttons that differ only in caption and state. The captions are not in the images, so
    // what differs there comes from being selected.
    MeasuredRadioButton selected("25");
    MeasuredRadioButton unselected("24");
    selected.setChecked(true);
    const QImage on = selected.indicator();
    const QImage off = unselected.indicator();
    // The loops below read both images at the same coordinates, which needs equal sizes.
    QCOMPARE(on.size(), off.size());

    int marked = 0;
    int brightest = 0;
    for (int y = 0; y < on.height(); ++y) {
        for (int x = 0; x < on.width(); ++x) {
            const int lightness = on.pixelColor(x, y).lightness();
            // A pixel counts as marked when its lightness differs by 60 or more, in either
            // direction, from the same pixel of the unselected button, so faint differences do not
            // add up to a mark.
            if (std::abs(lightness - off.pixelColor(x, y).lightness()) >= 60)
                ++marked;
            brightest = std::max(brightest, lightness);
        }
    }
    // At least a fifth of the indicator must be marked, written without a division that would
    // round. Of 14 by 14 pixels, 196 in all, 40 suffice (200) and 39 do not (195).
    QVERIFY2(marked * 5 >= on.width() * on.height(),
        qPrintable(QString("%1 of %2 pixels marked").arg(marked).arg(on.width() * on.height())));
    // Area alone is not enough, since a large dull mark would pass; the selected indicator also
    // needs at least one pixel this light.
    QVERIFY2(brightest >= 180, qPrintable(QString("brightest lightness %1").arg(brightest)));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
