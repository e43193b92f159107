// The input area of the main window driven by keyboard and mouse: typing and pasting into the
// timecode fields, the arrow keys, the double-click dialog, "Add clip" and "Make 24 hours".

#include "window/tc_input.h"
#include "window_fixture.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The order in, duration, out is the same as in putFields and in the expected lists of the tables,
// so whole lists can be compared.
QStringList fieldTexts(WindowFixture& fixture)
{
    return { fixture.child<QLineEdit>("tc_in")->text(), fixture.child<QLineEdit>("tc_duration")->text(),
        fixture.child<QLineEdit>("tc_out")->text() };
}

// Puts texts into the three fields as an importer does, without running their handlers.
void putFields(WindowFixture& fixture, const QStringList& texts)
{
    // Since no handler runs, the three texts need not agree with each other; arrows() uses this to
    // start with an out that does not match.
    fixture.window().entry().putText(ClipEntry::Field::In, texts[0]);
    fixture.window().entry().putText(ClipEntry::Field::Duration, texts[1]);
    fixture.window().entry().putText(ClipEntry::Field::Out, texts[2]);
}

// The click has to hit the part of the radio button that reacts. The centre of a wide widget can
// lie to the right of its label, where a click does nothing.
void selectRate(WindowFixture& fixture, const QString& button)
{
    auto* radio = fixture.child<QRadioButton>(button);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2)); // on the indicator
}

// Runs `work` on the timecode dialog once it is up, from inside its modal loop.
void whenDialogOpens(std::function<void(Tc_input&)> work)
{
    // The dialog blocks the code that opens it, so the work has to be arranged beforehand. The
    // timer goes on firing inside the dialog's own event loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, work] {
        // The cast yields null while no modal widget is up or when it is of another type; the
        // timer then tries again at its next tick.
        if (auto* dialog = qobject_cast<Tc_input*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            // Stopped before the work starts, because the work sends events and may let the loop
            // run; a further tick would run it a second time on the same dialog.
            poll->stop();
            work(*dialog);
        }
    });
    // The lambda keeps a copy of the work, so it outlives this function. Variables the work holds
    // by reference must live until the dialog has closed.
    poll->start(5);
}

// Keeps the header line, so the result is one longer than the number of clips.
QStringList clipLines(WindowFixture& fixture)
{
    return fixture.shownClips();
}

} // namespace

// Each test opens its own window through WindowFixture, and message boxes and choosers are
// answered by the fixture's scripted dialogs. Where a real Tc_input dialog comes up,
// whenDialogOpens works it from a timer.
class TestWindowEntry : public QObject {
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void arrows_data();
    void arrows();
    void upPressAloneDoesNothing();
    void userBits();
    void doubleClickDialog_data();
    void doubleClickDialog();
    void addClip_data();
    void addClip();
    void make24_data();
    void make24();
    void clearList_leavesTheHeader();
    void openEdl_fromTheFileMenu();
};

void TestWindowEntry::typing_data()
{
    QTest::addColumn<QString>("rateButton");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("start"); // in, duration, out
    QTest::addColumn<QString>("typed"); // typed into the emptied field; "paste:" pastes the rest at once
    QTest::addColumn<QStringList>("expected");

    // Three digits are not a complete timecode, so the field just gets its separator and the out
    // is not recalculated.
    QTest::newRow("1 2 3 stay as typed")
        << "set_25"
        << "tc_in" << QStringList { "00:00:00:00", "01:00:00:00", "01:00:00:00" } << "123"
        << QStringList { "12:3", "01:00:00:00", "01:00:00:00" };
    // 78 frames at 25 fps are 3 seconds and 3 frames. 56 seconds plus 3 gives 12:34:59:03, and the
    // duration of one second puts the out at 12:35:00:03.
    QTest::newRow("eight digits carry the frames")
        << "set_25"
        << "tc_in" << QStringList { "00:00:00:00", "00:00:01:00", "00:00:01:00" } << "12345678"
        << QStringList { "12:34:59:03", "00:00:01:00", "12:35:00:03" };
    // With each dot standing for two zeros the text grows to 100000000. Of these nine digits the
    // last eight are kept, all zeros, so the 1 falls out on the left.
    QTest::newRow("1 and four dots") << "set_25"
                                     << "tc_in" << QStringList { "00:00:00:00", "00:00:00:00", "00:00:00:00" }
                                     << "1...."
                                     << QStringList { "00:00:00:00", "00:00:00:00", "00:00:00:00" };
    // The last eight digits, 23456789, count. 89 frames are 3 seconds and 14 frames, 67 seconds
    // plus 3 are 1 minute 10, and 45 minutes become 46. The out equals the in because the duration
    // is zero.
    QTest::newRow("paste of ten digits")
        << "set_25"
        << "tc_in" << QStringList { "00:00:00:00", "00:00:00:00", "00:00:00:00" } << "paste:0123456789"
        << QStringList { "23:46:10:14", "00:00:00:00", "23:46:10:14" };
    // The label 00:01:00;00 does not exist in drop-frame. Its count is 1800 less the 2 dropped
    // labels, 1798, which is the frame labelled 00:00:59;28.
    QTest::newRow("29.97d drop-frame separator")
        << "set_2997d"
        << "tc_in" << QStringList { "00:00:00:00", "00:00:00:00", "00:00:00:00" } << "00010000"
        << QStringList { "00:00:59;28", "00:00:00:00", "00:00:59;28" };
    // 55 frames are one second of 50 and 5 more; the out lies one second later.
    QTest::newRow("50 carries frames past 49")
        << "set_50"
        << "tc_in" << QStringList { "00:00:00:00", "00:00:01:00", "00:00:01:00" } << "00000055"
        << QStringList { "00:00:01:05", "00:00:01:00", "00:00:02:05" };
    // At this rate four labels go per dropped minute: 3600 plus 2 less 4 is 3598, which is 59
    // seconds of 60 and 58 frames.
    QTest::newRow("59.94d drops four labels")
        << "set_5994d"
        << "tc_in" << QStringList { "00:00:00:00", "00:00:00:00", "00:00:00:00" } << "00010002"
        << QStringList { "00:00:59;58", "00:00:00:00", "00:00:59;58" };
    // The field stays empty after the refusal, and duration and out keep their texts.
    QTest::newRow("a \";\" at 50 is refused, naming the rate")
        << "set_50"
        << "tc_in" << QStringList { "00:00:00:00", "00:00:01:00", "00:00:01:00" } << "paste:01:00:00;00"
        << QStringList { "", "00:00:01:00", "00:00:01:00" };
    // Editing the out keeps the in and recalculates the duration. From 23:00 to 01:00 is minus 22
    // hours, and adding 24 gives 2 hours.
    QTest::newRow("out below in wraps the duration")
        << "set_25"
        << "tc_out" << QStringList { "23:00:00:00", "01:00:00:00", "00:00:00:00" } << "01000000"
        << QStringList { "23:00:00:00", "02:00:00:00", "01:00:00:00" };
    // Without a rate there is nothing to carry frames by, so 99 is accepted in each pair and the
    // out is left alone.
    QTest::newRow("same keeps a complete text as typed")
        << "set_same"
        << "tc_in" << QStringList { "00:00:00:00", "00:00:01:00", "00:00:01:00" } << "99999999"
        << QStringList { "99:99:99:99", "00:00:01:00", "00:00:01:00" };
}

void TestWindowEntry::typing()
{
    QFETCH(QString, rateButton);
    QFETCH(QString, field);
    QFETCH(QStringList, start);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);

    WindowFixture fixture;
    selectRate(fixture, rateButton);
    // The texts go in after the rate is chosen, so they stand as given when the typing starts.
    putFields(fixture, start);
    auto* edit = fixture.child<QLineEdit>(field);
    edit->clear();
    // insert() puts the whole text in with one change, as a paste does, and mid(6) cuts off the
    // "paste:" mark. keyClicks sends single characters, so the field's handler also sees each
    // unfinished text.
    if (typed.startsWith("paste:"))
        edit->insert(typed.mid(6));
    else
        QTest::keyClicks(edit, typed);

    QCOMPARE(fieldTexts(fixture), expected);
    // Separators and carried frames rewrite the text while typing; the cursor must still end up
    // behind the last character.
    QCOMPARE(edit->cursorPosition(), edit->text().size());
}

void TestWindowEntry::arrows_data()
{
    QTest::addColumn<QString>("rateButton");
    QTest::addColumn<QString>("in"); // the duration is 00:00:01:00, the out 00:00:00:00
    // Positions count from 0 in front of the first digit. In a complete timecode 2, 5 and 8 lie
    // before a separator, 10 before the last digit and 11 at the end.
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expectedIn");
    QTest::addColumn<int>("expectedCursor");
    QTest::addColumn<QString>("expectedOut");

    // The key column is of type int, so the enum values are converted here and turned back into
    // Qt::Key in arrows().
    const int up = Qt::Key_Up, down = Qt::Key_Down, left = Qt::Key_Left, right = Qt::Key_Right;
    const QString zero = "00:00:00:00";
    // One frame below zero is the last frame of the day. One second added to 23:59:59:24 passes
    // midnight and gives 00:00:00:24.
    QTest::newRow("down on frames wraps")
        << "set_25" << zero << 10 << down << "23:59:59:24" << 10 << "00:00:00:24";
    // The cursor on the tens steps by 10 hours: 20 plus 10 is 30, less 24 is 6.
    QTest::newRow("up on tens of hours wraps")
        << "set_25"
        << "20:00:00:00" << 0 << up << "06:00:00:00" << 0 << "06:00:01:00";
    // Behind the last digit the step still acts on the frames, and the cursor moves back to
    // position 10.
    QTest::newRow("up at the end steps frames")
        << "set_25" << zero << 11 << up << "00:00:00:01" << 10 << "00:00:01:01";
    // A separator has no value to step, so the in stays. The out keeps its mismatched zero, which
    // shows that nothing was recalculated.
    QTest::newRow("up before a separator") << "set_25"
                                           << "10:00:00:00" << 5 << up << "10:00:00:00" << 5 << zero;
    // The out is counted in frames and not in labels: 00:01:59;28 is frame 3596, 30 more make
    // 3626, and as the second minute drops two labels this is 00:02:01;00.
    QTest::newRow("29.97d up on minutes") << "set_2997d"
                                          << "00:00:59;28" << 4 << up << "00:01:59;28" << 4 << "00:02:01;00";
    // The same with four dropped labels: frame 7194 plus 60 is 7254, labelled 00:02:01;02.
    QTest::newRow("59.94d up on minutes") << "set_5994d"
                                          << "00:00:59;58" << 4 << up << "00:01:59;58" << 4 << "00:02:01;02";
    QTest::newRow("60 down on frames wraps")
        << "set_60" << zero << 10 << down << "23:59:59:59" << 10 << "00:00:00:59";
    // This rate labels 48 frames per second, so frame 47 plus one carries into the next second.
    QTest::newRow("47.952 up at the end")
        << "set_47952"
        << "00:00:00:47" << 11 << up << "00:00:01:00" << 10 << "00:00:02:00";
    // The key press itself moves the cursor from 3 to 2, in front of the separator, and the field
    // then carries it on to 1. The next three rows check the same jump to the right and around the
    // last separator.
    QTest::newRow("left from 3 lands on 1") << "set_25" << zero << 3 << left << zero << 1 << zero;
    QTest::newRow("right from 1 lands on 3") << "set_25" << zero << 1 << right << zero << 3 << zero;
    QTest::newRow("left from 9 lands on 7") << "set_25" << zero << 9 << left << zero << 7 << zero;
    QTest::newRow("right from 7 lands on 9") << "set_25" << zero << 7 << right << zero << 9 << zero;
    // An unfinished text gets no such jump, so the cursor stays at 2.
    QTest::newRow("incomplete: left stays where the press put it")
        << "set_25"
        << "12:34" << 3 << left << "12:34" << 2 << zero;
}

void TestWindowEntry::arrows()
{
    QFETCH(QString, rateButton);
    QFETCH(QString, in);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, expectedIn);
    QFETCH(int, expectedCursor);
    QFETCH(QString, expectedOut);

    WindowFixture fixture;
    selectRate(fixture, rateButton);
    // The out is wrong on purpose: in plus duration would not give zero in most rows, so a changed
    // out proves that the step recalculated it.
    putFields(fixture, { in, "00:00:01:00", "00:00:00:00" });
    auto* edit = fixture.child<QLineEdit>("tc_in");
    // Placed after the texts are set, because setting a text can move the cursor.
    edit->setCursorPosition(cursor);
    QTest::keyClick(edit, Qt::Key(key));

    QCOMPARE(edit->text(), expectedIn);
    QCOMPARE(edit->cursorPosition(), expectedCursor);
    QCOMPARE(fixture.child<QLineEdit>("tc_out")->text(), expectedOut);
}

// The step belongs to the release of the key. Presses alone, with or without Shift, must change
// neither text nor cursor.
void TestWindowEntry::upPressAloneDoesNothing()
{
    WindowFixture fixture;
    auto* edit = fixture.child<QLineEdit>("tc_in");
    edit->setCursorPosition(10);
    QTest::keyPress(edit, Qt::Key_Up);
    QTest::keyPress(edit, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(edit->text(), QStringLiteral("00:00:00:00"));
    QCOMPARE(edit->cursorPosition(), 10);
    // Now the frame is added. The out becomes the same as the in because a new window starts with
    // a zero duration.
    QTest::keyRelease(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QStringLiteral("00:00:00:01"));
    QCOMPARE(fixture.child<QLineEdit>("tc_out")->text(), QStringLiteral("00:00:00:01"));
}

void TestWindowEntry::userBits()
{
    WindowFixture fixture;
    auto* edit = fixture.child<QLineEdit>("UserBits");
    edit->clear();
    // The characters that are not hexadecimal digits are dropped, leaving 12ab34567. That is nine
    // digits, so the leading 1 falls out, and the letters become capitals.
    QTest::keyClicks(edit, "12-ab zz34567");
    QCOMPARE(edit->text(), QStringLiteral("2AB34567"));
    // One more digit pushes out the oldest, here the 2.
    QTest::keyClicks(edit, "f");
    QCOMPARE(edit->text(), QStringLiteral("AB34567F"));
    QCOMPARE(fixture.window().entry().userBits(), QStringLiteral("AB34567F"));
}

void TestWindowEntry::doubleClickDialog_data()
{
    QTest::addColumn<QString>("rateButton");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed"); // typed into the emptied dialog entry; empty: left as it starts
    QTest::addColumn<QString>("close"); // "ok", "cancel", "escape" or "close"
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("expected");

    // Must match the start texts that doubleClickDialog puts in for 25 fps, since the unchanged
    // cases expect exactly these.
    const QStringList start { "01:00:00:00", "00:00:10:00", "01:00:10:00" };
    QTest::newRow("OK at once") << "set_25"
                                << "tc_in"
                                << ""
                                << "ok"
                                << "Set TC in" << start;
    // The three dots fill the text up to 02:00:00:00. The duration is kept, so the out moves along
    // to 02:00:10:00.
    QTest::newRow("OK with a new in")
        << "set_25"
        << "tc_in"
        << "02..."
        << "ok"
        << "Set TC in" << QStringList { "02:00:00:00", "00:00:10:00", "02:00:10:00" };
    // Two digits are enough here: OK reads 99 as frames, which are 3 seconds and 24 frames at 25
    // fps, and recalculates the out.
    QTest::newRow("OK on duration is normalised")
        << "set_25"
        << "tc_duration"
        << "99"
        << "ok"
        << "Set Duration" << QStringList { "01:00:00:00", "00:00:03:24", "01:00:03:24" };
    // A new out keeps the in and changes the duration, here to ten minutes.
    QTest::newRow("OK on out at 29.97d")
        << "set_2997d"
        << "tc_out"
        << "011000;00"
        << "ok"
        << "Set TC Out" << QStringList { "01:00:00;00", "00:10:00;00", "01:10:00;00" };
    // This row and the two after it type a 5 that has to be thrown away, whichever way the dialog
    // is left.
    QTest::newRow("Cancel") << "set_25"
                            << "tc_in"
                            << "5"
                            << "cancel"
                            << "Set TC in" << start;
    QTest::newRow("Escape") << "set_25"
                            << "tc_out"
                            << "5"
                            << "escape"
                            << "Set TC Out" << start;
    QTest::newRow("close button") << "set_25"
                                  << "tc_duration"
                                  << "5"
                                  << "close"
                                  << "Set Duration" << start;
}

void TestWindowEntry::doubleClickDialog()
{
    QFETCH(QString, rateButton);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, close);
    QFETCH(QString, caption);
    QFETCH(QStringList, expected);

    WindowFixture fixture;
    selectRate(fixture, rateButton);
    QStringList start { "01:00:00:00", "00:00:10:00", "01:00:10:00" };
    // Drop-frame timecodes are written with a semicolon before the frames, so this rate needs its
    // own start texts.
    if (rateButton == "set_2997d")
        start = QStringList { "01:00:00;00", "00:00:10;00", "01:00:10;00" };
    putFields(fixture, start);

    QString shownCaption;
    // Has to come before the double click, which does not return until the dialog is closed. The
    // captured locals stay alive that long.
    whenDialogOpens([&](Tc_input& dialog) {
        shownCaption = dialog.findChild<QLabel*>("label_function")->text();
        auto* entry = dialog.findChild<QLineEdit*>("lineEdit_tc");
        // An empty text means that the dialog's entry keeps what it was opened with.
        if (!typed.isEmpty()) {
            entry->clear();
            QTest::keyClicks(entry, typed);
        }
        auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        if (close == "ok")
            buttons->button(QDialogButtonBox::Ok)->click();
        else if (close == "cancel")
            buttons->button(QDialogButtonBox::Cancel)->click();
        else if (close == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    });
    QTest::mouseDClick(fixture.child<QLineEdit>(field), Qt::LeftButton);

    // The caption is filled in from inside the dialog, so it would still be empty if none had
    // opened.
    QCOMPARE(shownCaption, caption);
    QCOMPARE(fieldTexts(fixture), expected);
}

void TestWindowEntry::addClip_data()
{
    QTest::addColumn<QString>("rateButton");
    QTest::addColumn<QStringList>("fields"); // typed into the emptied in, duration and out fields
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("lines"); // the clip list display after the click

    const QString header = "tcIn\tduration\ttcOut\tfps\tUserBits\tName";
    // Without a real rate no clip can be made; all three fields are typed here because none is
    // calculated from the others.
    QTest::newRow("same") << "set_same" << QStringList { "10000000", "01000000", "11000000" }
                          << QStringList { "do NOT select 'same as source' as FPS" }
                          << QStringList { header };
    // Seven digits are one short of a timecode. The empty third text leaves the out field alone.
    QTest::newRow("incomplete in") << "set_25" << QStringList { "1000000", "01000000", "" }
                                   << QStringList { "Incomplete In, Out or Duration TC" }
                                   << QStringList { header };
    QTest::newRow("zero duration") << "set_25" << QStringList { "10000000", "00000000", "" }
                                   << QStringList { "Zero duration!" } << QStringList { header };
    // The warning does not stop the clip: 23:30 plus one hour ends at 00:30 and the line appears
    // in the list all the same.
    QTest::newRow("over midnight is added")
        << "set_25" << QStringList { "23300000", "01000000", "" }
        << QStringList { "You know this will run over midnight?\nThe clip \"25_23300000_00300000\" runs "
                         "from 23:30:00:00 over midnight to 00:30:00:00." }
        << QStringList { header,
               "23:30:00:00\t01:00:00:00\t00:30:00:00\t25\t00000000\t"
               "25_23300000_00300000" };
    // Ending exactly at midnight gives an out of 00:00:00:00, and this does not count as running
    // over, so no warning is expected.
    QTest::newRow("24 hours exactly")
        << "set_25" << QStringList { "23000000", "01000000", "" } << QStringList()
        << QStringList { header,
               "23:00:00:00\t01:00:00:00\t00:00:00:00\t25\t00000000\t"
               "25_23000000_00000000" };
}

void TestWindowEntry::addClip()
{
    QFETCH(QString, rateButton);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, lines);

    WindowFixture fixture;
    selectRate(fixture, rateButton);
    const QStringList names { "tc_in", "tc_duration", "tc_out" };
    // The fields are filled in the order in, duration, out, so an out that is not typed is the one
    // calculated from the first two.
    for (int i = 0; i < 3; ++i) {
        if (fields[i].isEmpty())
            continue;
        fixture.child<QLineEdit>(names[i])->clear();
        QTest::keyClicks(fixture.child<QLineEdit>(names[i]), fields[i]);
    }
    QTest::mouseClick(fixture.child<QPushButton>("add_clip"), Qt::LeftButton);

    // The whole list is compared, so an extra message fails the test just as a missing one does.
    QCOMPARE(fixture.dialogs.texts("about"), warnings);
    for (const QString& title : fixture.dialogs.titles("about"))
        QCOMPARE(title, QStringLiteral("Warning"));
    QCOMPARE(clipLines(fixture), lines);
}

// The day is cut into 24 clips of one hour. The last one runs from 23:00 to midnight, shown as
// 00:00, and its name is made of rate, in and out.
void TestWindowEntry::make24_data()
{
    QTest::addColumn<QString>("rateButton");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("clips");
    QTest::addColumn<QString>("lastClip");

    QTest::newRow("25") << "set_25" << QStringList() << 24
                        << "23:00:00:00\t01:00:00:00\t00:00:00:00\t25\t00000000\t25_23000000_00000000";
    QTest::newRow("29.97d")
        << "set_2997d" << QStringList() << 24
        << "23:00:00;00\t01:00:00;00\t00:00:00;00\t29.97d\t00000000\t29.97d_23000000_00000000";
    QTest::newRow("59.94d")
        << "set_5994d" << QStringList() << 24
        << "23:00:00;00\t01:00:00;00\t00:00:00;00\t59.94d\t00000000\t59.94d_23000000_00000000";
    QTest::newRow("48") << "set_48" << QStringList() << 24
                        << "23:00:00:00\t01:00:00:00\t00:00:00:00\t48\t00000000\t48_23000000_00000000";
    QTest::newRow("same adds nothing")
        << "set_same" << QStringList { "do NOT select 'same as source' as FPS" } << 0 << "";
}

void TestWindowEntry::make24()
{
    QFETCH(QString, rateButton);
    QFETCH(QStringList, warnings);
    QFETCH(int, clips);
    QFETCH(QString, lastClip);

    WindowFixture fixture;
    selectRate(fixture, rateButton);
    QTest::mouseClick(fixture.child<QPushButton>("make_24"), Qt::LeftButton);

    QCOMPARE(fixture.dialogs.texts("about"), warnings);
    QCOMPARE(fixture.window().entry().todolist().size(), clips);
    // For "same" there is no clip whose line could be checked.
    if (clips == 0)
        return;
    const QStringList lines = clipLines(fixture);
    // One line more than there are clips, for the header.
    QCOMPARE(lines.size(), clips + 1);
    QCOMPARE(lines.last(), lastClip);
    // The in field is left showing the in of the last clip. A timecode is 11 characters long, so
    // left(11) cuts it from the expected line.
    QCOMPARE(fieldTexts(fixture)[0], lastClip.left(11));
}

void TestWindowEntry::clearList_leavesTheHeader()
{
    WindowFixture fixture;
    QTest::mouseClick(fixture.child<QPushButton>("make_24"), Qt::LeftButton);
    // One answer is queued, for the one question this test expects.
    fixture.dialogs.answers << true;
    QTest::mouseClick(fixture.child<QPushButton>("clear_list"), Qt::LeftButton);
    QCOMPARE(fixture.dialogs.texts("confirm"),
        QStringList { "Remove all 24 clips from the list?\nEdit > Undo (Ctrl+Z) brings them back." });
    QCOMPARE(clipLines(fixture), QStringList { "tcIn\tduration\ttcOut\tfps\tUserBits\tName" });
    QVERIFY(fixture.window().entry().todolist().isEmpty());

    // An empty list is cleared without a question.
    QTest::mouseClick(fixture.child<QPushButton>("clear_list"), Qt::LeftButton);
    // The count is still 1, so the second click brought up no further question.
    QCOMPARE(fixture.dialogs.texts("confirm").size(), 1);
}

// The menu item through the real window: the chooser, the rate the FCM line selects in the
// rate controls, the clips in the list display and the folder kept for the next chooser.
void TestWindowEntry::openEdl_fromTheFileMenu()
{
    // The stored settings give the window a different rate from the one the file selects, and a
    // folder for the chooser to start in.
    WindowFixture fixture({ { "colorsystem", "29.97" }, { "lastloc", "/where/it/was" } });
    // The macro must expand to a string literal, since it is joined with the path at compile time.
    const QString path = QStringLiteral(PW_CLIP_FILES_DIR "/edl/lower_case.edl");
    fixture.dialogs.paths << path;
    fixture.child<QAction>("actionOpen_EDL")->trigger();

    // A single call means that the chooser came up and no message followed it.
    QCOMPARE(fixture.dialogs.calls.size(), 1);
    QCOMPARE(fixture.dialogs.calls[0].kind, QStringLiteral("openFileName"));
    QCOMPARE(fixture.dialogs.calls[0].title, QStringLiteral("Open EDL File..."));
    // For a file chooser the recorded text is the folder it starts in, here the stored lastloc.
    QCOMPARE(fixture.dialogs.calls[0].text, QStringLiteral("/where/it/was"));
    QCOMPARE(fixture.dialogs.calls[0].filter, QStringLiteral("EDL (*.edl *.EDL)"));
    // The semicolons and the rate 29.97d in the lines show that the clips were made at the file's
    // rate and not at the stored 29.97.
    QCOMPARE(clipLines(fixture).mid(1),
        QStringList({ "01:00:00;00\t00:00:01;00\t01:00:01;00\t29.97d\t00000000\t001_a001",
            "05:00:00;00\t00:00:02;00\t05:00:02;00\t29.97d\t00000000\t002_b001",
            "00:00:00;00\t00:00:02;00\t00:00:02;00\t29.97d\t00000000\t003_Lower Title" }));
    QVERIFY(fixture.child<QRadioButton>("set_2997d")->isChecked());
    // The folder of the chosen file replaces the stored one.
    QCOMPARE(fixture.window().prefs().text(SettingKey::lastloc), QFileInfo(path).absolutePath());
    QCOMPARE(fixture.child<QLabel>("info")->text(),
        QStringLiteral("lower_case.edl: 3 clips added; 3 in the list"));
}

// The slots need a QApplication, which this macro creates in main() before it runs them.
QTEST_MAIN(TestWindowEntry)
#include "tst_window_entry.moc"
