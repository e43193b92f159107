// The main window's start-up, settings controls, frame-rate selection, volume field, status
// line and closing, driven through its real widgets.

#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

namespace {

// The three lists run in parallel: index 3, for instance, is set_2997d, 29.97d and action29_97d. A
// new rate needs an entry at the same position in each. The order carries meaning of its own too,
// as it is the expected tab order of the radio buttons, and the column test takes index 6 as the
// start of the pair rates.
const QStringList rateButtons { "set_23976", "set_24", "set_25", "set_2997d", "set_2997", "set_30",
    "set_47952", "set_48", "set_50", "set_5994d", "set_5994", "set_60", "set_same" };
const QStringList rateValues { "23.976", "24", "25", "29.97d", "29.97", "30", "47.952", "48", "50", "59.94d",
    "59.94", "60", "same" };
const QStringList rateItems { "action23_976", "action24", "action25", "action29_97d", "action29_97",
    "action30", "action47_952", "action48", "action50", "action59_94d", "action59_94", "action60",
    "actionSame_as_Video" };

// The object names of the checked rate radio buttons and menu items.
QStringList checkedRateControls(WindowFixture& fixture)
{
    // Buttons are collected before menu items, so one selected rate gives a button name followed
    // by an item name, the order the expected lists use. A control left checked by mistake shows
    // up as an extra name.
    QStringList checked;
    for (const QString& name : rateButtons)
        if (fixture.child<QRadioButton>(name)->isChecked())
            checked << name;
    for (const QString& name : rateItems)
        if (fixture.child<QAction>(name)->isChecked())
            checked << name;
    return checked;
}

// Receives what QDesktopServices would hand to the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
public slots:
    // QDesktopServices calls the handler by its method name with the URL as argument, so this has
    // to remain an invokable slot named as in the setUrlHandler call.
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

} // namespace

// Every test builds its own WindowFixture and the class has no fields, so no test depends on what
// another did to a window. The private slots are what Qt Test runs; a slot ending in _data
// supplies the rows for the slot of the same name without that ending.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void layout_titleSizeMenusAndTabOrder();
    void layout_captionsAndTimecodesFit();
    void layout_pairRatesInASecondColumn();
    void start_showsStoredRate_data();
    void start_showsStoredRate();
    void rateControls_stayInStep_data();
    void rateControls_stayInStep();
    void volume_data();
    void volume();
    void volume_storedBelowFloorAtStart();
    void checkBoxes_clickFlipsExactlyOneSetting_data();
    void checkBoxes_clickFlipsExactlyOneSetting();
    void lineEdits_storeEveryChange_data();
    void lineEdits_storeEveryChange();
    void codec_storedTextMatchingNoItem();
    void vitcCell_offersTheSettingsChoices();
    void settings_writtenOnClose_data();
    void settings_writtenOnClose();
    void info_status_processesPendingEvents();
    void about_showsVersionAndMaker();
    void manual_openedThroughTheDesktop();
    void manual_missing();
    void manual_withoutAPdfProgram();
    void verify_reportsInADialog();
};

void TestWindow::layout_titleSizeMenusAndTabOrder()
{
    WindowFixture fixture;
    QCOMPARE(fixture.window().windowTitle(), QStringLiteral("Pulsewright"));
    QCOMPARE(fixture.window().width(), 1162);
    QVERIFY(fixture.window().height() >= 633);
    // The clip list, the lowest control, is not cut off by an in-window menu bar.
    QVERIFY(
        fixture.child<QWidget>("cliplist")->geometry().bottom() < fixture.window().centralWidget()->height());

    QStringList menus;
    // Each menu is flattened into one line so that order, separators, checkable items and
    // shortcuts are compared together: a dash is a separator, a star marks a checkable item, and
    // the shortcut follows in brackets, as in action_quit(Ctrl+Q).
    for (const char* name : { "menuFile", "menuEdit", "menuSetup", "menuHelp" }) {
        QStringList items;
        for (QAction* action : fixture.child<QMenu>(name)->actions()) {
            const QString shortcut = action->shortcut().toString();
            // A submenu is listed by the name of its menu, which is why menuOpen_Recent appears
            // among the actions. This name hides the outer one only inside the loop; the line
            // after the loop uses the menu's name again.
            const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
            items << (action->isSeparator() ? "-"
                                            : name + (action->isCheckable() ? "*" : "")
                        + (shortcut.isEmpty() ? "" : "(" + shortcut + ")"));
        }
        menus << fixture.child<QMenu>(name)->title() + ": " + items.join(' ');
    }
    // The Redo shortcut is asked of Qt because the standard key differs between platforms; the
    // other shortcuts are fixed texts.
    QCOMPARE(menus,
        (QStringList {
            "&File: action_pick_source(Ctrl+M) actionOpen_ALE(Ctrl+O) actionOpen_EDL(Ctrl+Shift+O) "
            "menuOpen_Recent - actionRender(Ctrl+R) actionStop(Esc) - actionVerify_files - "
            "action_quit(Ctrl+Q)",
            "&Edit: actionUndo(Ctrl+Z) actionRedo(" + QKeySequence(QKeySequence::Redo).toString()
                + ") - actionRemove_clips(Del) actionMove_up(Ctrl+Up) actionMove_down(Ctrl+Down) - "
                  "actionClear_list",
            "&Setup: action23_976* action24* action25* action29_97d* action29_97* action30* "
            "action47_952* action48* action50* action59_94d* action59_94* action60* "
            "actionSame_as_Video* - actionPick_FFmpeg",
            "&Help: actionOpen_the_manual(F1) actionAbout",
        }));
    // Every menu item can be reached by a letter of its own within its menu.
    for (QMenu* menu : fixture.window().findChildren<QMenu*>()) {
        // The rates are picked by their numbers; recent lists by theirs.
        if (menu->objectName() == "menuSetup" || menu->objectName() == "menuOpen_Recent")
            continue;
        QStringList letters;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            // The letter after the first ampersand is the one that reaches the item, compared in
            // lower case since the keyboard choice ignores case. An item without an ampersand
            // fails at once, before its letter could be read.
            const int amp = action->text().indexOf('&');
            QVERIFY2(amp >= 0, qPrintable(menu->title() + " " + action->text()));
            letters << action->text().mid(amp + 1, 1).toLower();
        }
        for (const QString& letter : letters)
            QVERIFY2(letters.count(letter) == 1, qPrintable(menu->title() + " " + letter));
    }

    // The order here is the one expected: the timecode fields, user bits and the add button, then
    // the rates as listed in rateButtons.
    const QStringList tabbed
        = QStringList { "tc_in", "tc_duration", "tc_out", "UserBits", "add_clip" } + rateButtons;
    QStringList chain;
    QWidget* widget = fixture.child<QWidget>("tc_in");
    // The focus chain is a ring, so the walk ends when it comes back to tc_in. The test stands at
    // the bottom because the walk also starts there and would otherwise end before its first step.
    // Widgets outside the list are passed over, so only the order of the listed ones is fixed.
    do {
        if (tabbed.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget->objectName() != "tc_in");
    QCOMPARE(chain, tabbed);
}

void TestWindow::layout_captionsAndTimecodesFit()
{
    WindowFixture fixture;
    QWidget* central = fixture.window().centralWidget();
    for (QWidget* control : central->findChildren<QWidget*>()) {
        // Both kinds of widget have a text property, which is what lets the lines below read the
        // caption without knowing the exact class. Check boxes and radio buttons are covered as
        // abstract buttons.
        if (!qobject_cast<QLabel*>(control) && !qobject_cast<QAbstractButton*>(control))
            continue;
        const QString name = control->objectName() + " " + control->property("text").toString();
        // A push button's size hint has a floor of its own; what matters is its caption.
        const int buttonPadding = 12;
        // A push button whose caption is 100 pixels wide needs 112 here. Labels, check boxes and
        // radio buttons use their size hint, which also counts an indicator where there is one.
        const int needed = qobject_cast<QPushButton*>(control)
            ? control->fontMetrics().horizontalAdvance(control->property("text").toString()) + buttonPadding
            : control->sizeHint().width();
        QVERIFY2(needed <= control->width(), qPrintable(name + " is cut off"));
        // The needed width is measured from the control's left edge and translated to the central
        // widget, so a control nested in a group is still checked against the window and not just
        // against its parent.
        const int right = control->mapTo(central, QPoint(needed, 0)).x();
        QVERIFY2(right <= central->width(), qPrintable(name + " runs out of the window"));
    }
    for (const char* name : { "tc_in", "tc_duration", "tc_out", "UserBits" }) {
        auto* edit = fixture.child<QLineEdit>(name);
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        const int lineEditMargins = 2 * 2; // QLineEdit's own horizontal margin on each side
        // The semicolon form is measured because the fields switch to it at drop-frame rates. The
        // frame counts twice, once for each side.
        const int needed = edit->fontMetrics().horizontalAdvance("00:00:00;00") + 2 * frame + lineEditMargins;
        QVERIFY2(needed <= edit->width(), name);
    }
}

// The six rates users know keep their column; the rates of frame pairs stand beside them, every
// button whole inside the Frame Rate group and none over another.
void TestWindow::layout_pairRatesInASecondColumn()
{
    WindowFixture fixture;
    // isVisible() below is true only when the window and all parents are shown.
    fixture.window().show();
    QWidget* group = fixture.child<QWidget>("groupBox");
    const QWidget* firstColumn = fixture.child<QWidget>("set_same")->parentWidget();
    QList<QRect> taken;
    for (int i = 0; i < rateButtons.size(); ++i) {
        auto* button = fixture.child<QRadioButton>(rateButtons[i]);
        QVERIFY2(button->isVisible(), qPrintable(rateButtons[i]));
        // Indexes 6 to 11, from 47.952 to 60, are the pair rates. set_same comes last in the list
        // at index 12 but stands in the first column, hence the exception.
        const bool pairs = i >= 6 && rateButtons[i] != "set_same";
        // The comparison works in both directions: a pair rate inside the first column fails, and
        // so does one of the others outside it.
        QCOMPARE(button->parentWidget() == firstColumn, !pairs);
        // The two columns have different parents, so each button is mapped into the group's
        // coordinates before the rectangles can be compared.
        const QRect place(button->mapTo(group, QPoint(0, 0)), button->size());
        QVERIFY2(group->rect().contains(place), qPrintable(rateButtons[i]));
        for (const QRect& other : qAsConst(taken))
            QVERIFY2(!other.intersects(place), qPrintable(rateButtons[i]));
        taken << place;
        if (pairs)
            QVERIFY(place.left() >= firstColumn->geometry().right());
    }
}

void TestWindow::start_showsStoredRate_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("checked");

    QTest::newRow("25") << "25" << QStringList { "set_25", "action25" };
    QTest::newRow("29.97d, fields not yet drop-frame")
        << "29.97d" << QStringList { "set_2997d", "action29_97d" };
    QTest::newRow("same") << "same" << QStringList { "set_same", "actionSame_as_Video" };
    QTest::newRow("59.94d") << "59.94d" << QStringList { "set_5994d", "action59_94d" };
    // A rate that no control offers leaves all of them unchecked, and the test then expects the
    // stored text to be kept, not replaced by a default.
    QTest::newRow("100 checks nothing") << "100" << QStringList();
}

void TestWindow::start_showsStoredRate()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, checked);

    WindowFixture fixture({ { "colorsystem", stored } });
    QCOMPARE(checkedRateControls(fixture), checked);
    QCOMPARE(fixture.window().prefs().text(SettingKey::colorsystem), stored);
    // At start the field has colons even when the stored rate is drop-frame; the semicolon comes
    // in once a rate is selected, as the rateControls_stayInStep rows show.
    QCOMPARE(fixture.child<QLineEdit>("tc_in")->text(), QStringLiteral("00:00:00:00"));
    // With no clips the list holds its heading line alone.
    QCOMPARE(fixture.shownClips(), QStringList { "tcIn\tduration\ttcOut\tfps\tUserBits\tName" });
}

void TestWindow::rateControls_stayInStep_data()
{
    QTest::addColumn<QString>("control"); // a radio button, a menu item, or "core" for ClipEntry::selectRate
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("expectedIn"); // the in field held 00:00:00:29, put in unnormalised

    const QStringList& rates = rateValues;
    // One result for each entry of rateValues, for 29 frames carried over at the chosen rate.
    // 23.976 and 24 count 24 frames to the second, so 29 becomes 1 second and 5 frames; at 25 it
    // becomes 1 second and 4. From 29.97 upwards 29 frames fit in one second and stay, and the two
    // drop-frame rates change only the separator.
    const QStringList ins { "00:00:01:05", "00:00:01:05", "00:00:01:04", "00:00:00;29", "00:00:00:29",
        "00:00:00:29", "00:00:00:29", "00:00:00:29", "00:00:00:29", "00:00:00;29", "00:00:00:29",
        "00:00:00:29", "00:00:00:29" };
    // Each rate is chosen once by its button and once by its menu item, with the same expected
    // field, so the two ways cannot drift apart.
    for (int i = 0; i < rates.size(); ++i) {
        QTest::addRow("button %s", qPrintable(rates[i])) << rateButtons[i] << rates[i] << ins[i];
        QTest::addRow("menu %s", qPrintable(rates[i])) << rateItems[i] << rates[i] << ins[i];
    }
    // Triggering a checkable item that is already checked must not switch it off: both the item
    // and its button are expected to stay checked, and the field is still normalised.
    QTest::newRow("menu item already checked") << "action25"
                                               << "25"
                                               << "00:00:01:04";
    QTest::newRow("core selects 29.97d") << "core"
                                         << "29.97d"
                                         << "00:00:00;29";
}

void TestWindow::rateControls_stayInStep()
{
    QFETCH(QString, control);
    QFETCH(QString, rate);
    QFETCH(QString, expectedIn);

    WindowFixture fixture;
    // 29 frames is too many for 25 and below, so the field visibly changes when the rate is
    // applied to it.
    fixture.window().entry().putText(ClipEntry::Field::In, QStringLiteral("00:00:00:29"));
    if (control == "core")
        fixture.window().entry().selectRate(rate);
    else if (control.startsWith("action"))
        fixture.child<QAction>(control)->trigger();
    else
        QTest::mouseClick(
            fixture.child<QRadioButton>(control), Qt::LeftButton, {}, QPoint(6, 8)); // on the indicator

    // The rate must be one of rateValues; otherwise the index is -1 and the lists below cannot be
    // read with it. The match is on the whole text, so 29.97 does not find 29.97d.
    const int index = rateValues.indexOf(rate);
    QCOMPARE(fixture.window().prefs().text(SettingKey::colorsystem), rate);
    QCOMPARE(checkedRateControls(fixture), (QStringList { rateButtons[index], rateItems[index] }));
    QCOMPARE(fixture.child<QLineEdit>("tc_in")->text(), expectedIn);
}

void TestWindow::volume_data()
{
    // The field and the setting have columns of their own because they may differ: an empty field
    // or a lone minus is a state on the way to a number and leaves the stored -18 alone.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("warnings");

    const QStringList floorWarning { "Volume lower than -60 won't work!" };
    QTest::newRow("typing 12 gets the minus sign") << "12" << false << "-12"
                                                   << "-12" << QStringList();
    QTest::newRow("pasting 75 is held at -60") << "75" << true << "-60"
                                               << "-60" << floorWarning;
    // The keys arrive one by one, so the field passes through - and -7 first. Neither may warn,
    // which leaves the single warning raised at -75.
    QTest::newRow("typing -75 is held at -60") << "-75" << false << "-60"
                                               << "-60" << floorWarning;
    QTest::newRow("-60 is the floor") << "-60" << false << "-60"
                                      << "-60" << QStringList();
    QTest::newRow("0 is stored as 0") << "0" << false << "0"
                                      << "0" << QStringList();
    QTest::newRow("empty keeps the setting") << "" << false << ""
                                             << "-18" << QStringList();
    QTest::newRow("lone minus keeps the setting") << "-" << false << "-"
                                                  << "-18" << QStringList();
    // The pasted text arrives as one change and is rejected whole, so the field falls back to the
    // stored value. In the typed row below, the 1 is accepted before the letter comes and -1
    // remains.
    QTest::newRow("pasted 1a puts the stored value back") << "1a" << true << "-18"
                                                          << "-18" << QStringList();
    QTest::newRow("typed 1a: the letter is refused") << "1a" << false << "-1"
                                                     << "-1" << QStringList();
    QTest::newRow("minus after a digit refused") << "1-" << true << "-18"
                                                 << "-18" << QStringList();
    QTest::newRow("two minus signs refused") << "--5" << true << "-18"
                                             << "-18" << QStringList();
}

void TestWindow::volume()
{
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, field);
    QFETCH(QString, setting);
    QFETCH(QStringList, warnings);

    WindowFixture fixture;
    auto* volume = fixture.child<QLineEdit>("volume");
    QCOMPARE(volume->text(), QStringLiteral("-18"));
    // Emptying the field must not store anything either, or the rows that expect -18 afterwards
    // would fail.
    volume->clear();
    // insert() delivers the text in a single change, as a paste does, while keyClicks() changes
    // the field once for each character.
    if (pasted)
        volume->insert(typed);
    else
        QTest::keyClicks(volume, typed);

    QCOMPARE(volume->text(), field);
    QCOMPARE(fixture.window().prefs().text(SettingKey::volume), setting);
    // The whole list is compared, so a repeated warning fails as well as a missing one.
    QCOMPARE(fixture.dialogs.texts("about"), warnings);
}

void TestWindow::volume_storedBelowFloorAtStart()
{
    // A value below the floor is corrected while the window starts, with the same warning as when
    // it is entered; the setting is corrected together with the field.
    WindowFixture fixture({ { "volume", "-75" } });
    QCOMPARE(fixture.child<QLineEdit>("volume")->text(), QStringLiteral("-60"));
    QCOMPARE(fixture.window().prefs().text(SettingKey::volume), QStringLiteral("-60"));
    QCOMPARE(fixture.dialogs.texts("about"), QStringList { "Volume lower than -60 won't work!" });
}

void TestWindow::checkBoxes_clickFlipsExactlyOneSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QList<bool>>("ffmpegTests"); // "VITC out" as each FFmpeg test found it

    for (const char* key : { "allinone", "lowpass", "LTCout", "addLTCtoVITC", "BITC", "UB" })
        QTest::newRow(key) << key << QList<bool>();
    // The test clicks twice but expects one entry: switching on runs the FFmpeg test while the
    // setting is still false, and switching off again runs none.
    QTest::newRow("VITCout: FFmpeg test before the flip, only when switching on")
        << "VITCout" << QList<bool> { false };
}

void TestWindow::checkBoxes_clickFlipsExactlyOneSetting()
{
    QFETCH(QString, setting);
    QFETCH(QList<bool>, ffmpegTests);

    WindowFixture fixture;
    auto* box = fixture.child<QCheckBox>("checkBox_" + setting);
    // The setting's name also forms the widget's name, so a row needs a name that exists in both
    // places; the result of find() is used without a check.
    const SettingKey key = settings_schema::find(setting)->key;
    const bool initially = fixture.window().prefs().flag(key);
    QCOMPARE(box->isChecked(), initially);

    const QJsonObject before = fixture.settingsInMemory();
    // The click goes to the left edge, where the indicator is, at half the height of the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    // Comparing complete snapshots, not just the one flag, catches a check box that is wired to a
    // second setting.
    QCOMPARE(changedKeys(before, fixture.settingsInMemory()), QStringList { setting });
    QCOMPARE(fixture.window().prefs().flag(key), !initially);
    QCOMPARE(box->isChecked(), !initially);

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCOMPARE(changedKeys(before, fixture.settingsInMemory()), QStringList());
    QCOMPARE(fixture.window().vitcOutAtFFmpegTest, ffmpegTests);

    // The box now disagrees with the setting on purpose, and the unchanged snapshot shows that
    // only a click stores a value.
    box->setChecked(!box->isChecked()); // the program's own change is no click
    QCOMPARE(changedKeys(before, fixture.settingsInMemory()), QStringList());
}

void TestWindow::lineEdits_storeEveryChange_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("H size refuses letters") << "Hsize"
                                            << "7a2b0"
                                            << "720";
    QTest::newRow("H size cleared stores the empty text") << "Hsize"
                                                          << ""
                                                          << "";
    QTest::newRow("V size") << "Vsize"
                            << "576"
                            << "576";
    // The minus sign is refused like a letter, so 6 is left.
    QTest::newRow("VITC height") << "vitcHeight"
                                 << "-6"
                                 << "6";
}

void TestWindow::lineEdits_storeEveryChange()
{
    QFETCH(QString, setting);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    // The stored 1280 gives the row that only clears the field something to change.
    WindowFixture fixture({ { "Hsize", "1280" } });
    auto* edit = fixture.child<QLineEdit>("lineEdit_" + setting);
    const SettingKey key = settings_schema::find(setting)->key;
    QCOMPARE(edit->text(), fixture.window().prefs().text(key));

    const QJsonObject before = fixture.settingsInMemory();
    edit->clear();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), expected);
    QCOMPARE(fixture.window().prefs().text(key), expected);
    // A row has to end on a value different from the one it started with, since an unchanged
    // setting would not be listed here.
    QCOMPARE(changedKeys(before, fixture.settingsInMemory()), QStringList { setting });
}

void TestWindow::codec_storedTextMatchingNoItem()
{
    WindowFixture fixture({ { "codec", "ProRes" } });
    auto* codec = fixture.child<QComboBox>("comboBox_codec");
    // An unknown codec shows PNG but remains stored as it was, so merely opening the window does
    // not overwrite it.
    QCOMPARE(codec->currentText(), QStringLiteral("PNG"));
    QCOMPARE(fixture.window().prefs().text(SettingKey::codec), QStringLiteral("ProRes"));

    codec->setCurrentIndex(2); // the program's choice stores nothing
    QCOMPARE(fixture.window().prefs().text(SettingKey::codec), QStringLiteral("ProRes"));

    // One step down from index 2 selects the fourth item, H264.
    QTest::keyClick(codec, Qt::Key_Down); // the user's choice is stored
    QCOMPARE(fixture.window().prefs().text(SettingKey::codec), QStringLiteral("H264"));

    WindowFixture matching({ { "codec", "RLE" } });
    QCOMPARE(matching.child<QComboBox>("comboBox_codec")->currentText(), QStringLiteral("RLE"));
}

// The box beside "VITC height" shows the stored cell and stores the one the user picks.
void TestWindow::vitcCell_offersTheSettingsChoices()
{
    WindowFixture fixture({ { "vitcCell", "broadcast" } });
    auto* cell = fixture.child<QComboBox>("comboBox_vitcCell");
    QCOMPARE(cell->count(), 2);
    QCOMPARE(cell->itemText(0), QStringLiteral("fit"));
    QCOMPARE(cell->itemText(1), QStringLiteral("broadcast"));
    QCOMPARE(cell->currentText(), QStringLiteral("broadcast"));
    // Wide enough to show its longest choice.
    QVERIFY2(cell->width() >= cell->sizeHint().width(),
        qPrintable(QStringLiteral("%1 < %2").arg(cell->width()).arg(cell->sizeHint().width())));

    const QJsonObject before = fixture.settingsInMemory();
    // One step up from broadcast at index 1 reaches fit at index 0, which also counts as the
    // user's choice and is stored.
    QTest::keyClick(cell, Qt::Key_Up);
    QCOMPARE(fixture.window().prefs().text(SettingKey::vitcCell), QStringLiteral("fit"));
    QCOMPARE(changedKeys(before, fixture.settingsInMemory()), QStringList { "vitcCell" });
}

void TestWindow::settings_writtenOnClose_data()
{
    QTest::addColumn<bool>("byQuit");
    QTest::newRow("close button") << false;
    QTest::newRow("File > Quit") << true;
}

void TestWindow::settings_writtenOnClose()
{
    QFETCH(bool, byQuit);

    WindowFixture fixture;
    QTest::mouseClick(fixture.child<QCheckBox>("checkBox_allinone"), Qt::LeftButton, {}, QPoint(6, 8));
    // Unlike setChecked() on a check box, setting the text from code is stored, as the value read
    // back after closing shows.
    fixture.child<QLineEdit>("lineEdit_Vsize")->setText("576");
    QCOMPARE(fixture.settingsFile().value("allinone"), QJsonValue(false)); // in memory until the close

    if (byQuit)
        fixture.child<QAction>("action_quit")->trigger();
    else
        QVERIFY(fixture.window().close());

    QVERIFY(!fixture.window().isVisible());
    QCOMPARE(fixture.settingsFile().value("allinone"), QJsonValue(true));
    QCOMPARE(fixture.settingsFile().value("Vsize"), QJsonValue("576"));
    QVERIFY(fixture.settingsFile().contains("prefpath"));
}

void TestWindow::info_status_processesPendingEvents()
{
    WindowFixture fixture;
    bool delivered = false;
    // A zero timer fires only when events are processed, and no event loop runs between this line
    // and the check. So delivered can become true only if info_status() processes events itself.
    QTimer::singleShot(0, [&] { delivered = true; });
    fixture.window().info_status(QStringLiteral("rendering clip 1"));
    QCOMPARE(fixture.child<QLabel>("info")->text(), QStringLiteral("rendering clip 1"));
    QVERIFY(delivered);
}

void TestWindow::about_showsVersionAndMaker()
{
    WindowFixture fixture;
    fixture.child<QAction>("actionAbout")->trigger();
    QCOMPARE(fixture.dialogs.titles("about"), QStringList { "About" });
    QCOMPARE(fixture.dialogs.texts("about"), QStringList { "this is version 1.9.6\r\nmade by Ombrel" });
}

void TestWindow::manual_openedThroughTheDesktop()
{
    WindowFixture fixture;
    QVERIFY(QDir().mkpath(fixture.resourceFolder()));
    QFile manual(fixture.resourceFolder() + "/manual.pdf");
    QVERIFY(manual.open(QIODevice::WriteOnly));
    // An empty file is enough, since the recorder takes the URL and nothing reads the contents.
    manual.close();

    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    fixture.child<QAction>("actionOpen_the_manual")->trigger();
    // The handler is removed before any comparison, because a failing one returns from the test
    // and would leave a handler pointing at the destroyed recorder.
    QDesktopServices::unsetUrlHandler("file");

    QCOMPARE(recorder.opened, QList<QUrl> { QUrl::fromLocalFile(QFileInfo(manual).absoluteFilePath()) });
    // Success is silent: neither the missing-file box nor the one about PDF programs may appear.
    QCOMPARE(fixture.dialogs.calls.size(), 0);
}

void TestWindow::verify_reportsInADialog()
{
    WindowFixture fixture;
    QTemporaryDir folder;
    QFile text(folder.filePath("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a WAV file\n");
    text.close();
    // Cancelled: nothing is read, nothing shown.
    fixture.child<QAction>("actionVerify_files")->trigger();
    QVERIFY(fixture.dialogs.callsOf("report").isEmpty());

    // The queued list is the answer the file dialog gives on the next request; the first trigger
    // found the queue empty and counted as cancelled.
    fixture.dialogs.pathLists << QStringList { text.fileName() };
    fixture.child<QAction>("actionVerify_files")->trigger();
    // Both triggers opened the file dialog, so its title is recorded twice, while the report
    // appears once.
    QCOMPARE(fixture.dialogs.titles("openFileNames"), (QStringList { "Verify files...", "Verify files..." }));
    QCOMPARE(fixture.dialogs.titles("report"), QStringList { "Verify files..." });
    QVERIFY2(fixture.dialogs.texts("report").first().contains(text.fileName()),
        qPrintable(fixture.dialogs.texts("report").first()));
}

void TestWindow::manual_missing()
{
    // No manual is put in the resource folder here, which is the whole set-up of this case.
    WindowFixture fixture;
    fixture.child<QAction>("actionOpen_the_manual")->trigger();
    QCOMPARE(fixture.dialogs.texts("about"), QStringList { "could not open manual.pdf" });
    QCOMPARE(fixture.dialogs.titles("about"), QStringList { "Warning" });
}

// No program takes the PDF: the box says so and gives the manual's path.
void TestWindow::manual_withoutAPdfProgram()
{
    WindowFixture fixture;
    QVERIFY(QDir().mkpath(fixture.resourceFolder()));
    const QString manual = fixture.resourceFolder() + "/manual.pdf";
    // The file has to exist, or the test would get the message for a missing manual instead.
    writeFile(manual, "%PDF");
    const QByteArray path = qgetenv("PATH");
    // The variable belongs to the whole process, so the old value is put back right after the
    // trigger and before the comparison, which may leave the function early. The tests that follow
    // then find it as it was.
    qputenv("PATH", "/nonexistent");
    fixture.child<QAction>("actionOpen_the_manual")->trigger();
    qputenv("PATH", path);

    QCOMPARE(fixture.dialogs.texts("about"),
        QStringList { "No program to open PDF files was found, so the manual cannot be shown here. Open it "
                      "with any PDF reader; it is at:\n"
            + QDir::toNativeSeparators(QFileInfo(manual).absoluteFilePath()) });
}

// The moc output is included after this line because UrlRecorder and TestWindow are declared in a
// source file and not in a header.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
