/*
 * Runs the clip entry fields without a window and checks their texts, the clip list they build and
 * the warnings they lead to. A test first fills the rate and the three fields, then changes a
 * field, presses an arrow, selects a rate or adds clips. The results of setters and of adding
 * clips pass through entryMessages and tellEntry into a recording feedback, whose warnings are
 * compared word for word in most of the clip tests. The cleaning of a timecode text is checked
 * against a slow reference loop kept here. Preferences, feedback and entry are built anew for each
 * test function and each data row, so nothing typed or added in one reaches the next.
 */
#include "clips/clip_entry.h"
#include "clips/entry_messages.h"
#include "prefs/prefs.h"
#include "recording_feedback.h"
#include "sandbox_platform.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using Field = ClipEntry::Field;
using Arrow = ClipEntry::Arrow;

// QTest::addColumn and QFETCH carry their values in a QVariant, which needs both enums declared as
// metatypes. The macro has to stand outside any namespace and before the data functions that use
// the types.
Q_DECLARE_METATYPE(ClipEntry::Field)
Q_DECLARE_METATYPE(ClipEntry::Arrow)

namespace {

// Both add_clip and make_24 have to refuse with exactly this wording, so a change of the message
// has to be made here as well.
const QString sameRefused = QStringLiteral("do NOT select 'same as source' as FPS");

// A change of the field's text, as its line edit reports it; a refusal is told as the window tells it.
void changeTo(ClipEntry& entry, Feedback& feedback, Field field, const QString& text)
{
    // The setter gets the whole new text, not the single key. In and Duration are picked out by
    // name, and any other Field value ends in the last branch, as Out.
    if (field == Field::In)
        tellEntry(entryMessages(entry.set_tc_in(text)), feedback);
    else if (field == Field::Duration)
        tellEntry(entryMessages(entry.set_tc_duration(text)), feedback);
    else
        tellEntry(entryMessages(entry.set_tc_out(text)), feedback);
}

// The user types at the end of the text, one key at a time.
void typeInto(ClipEntry& entry, Feedback& feedback, Field field, const QString& keys)
{
    // The text is read back for each key because the setter lays it out again in between: after 1,
    // 2 and 3 the field holds "12:3", so the next key 4 hands over "12:34". Joining the keys first
    // would test a paste instead.
    for (QChar key : keys)
        changeTo(entry, feedback, field, entry.text(field) + key);
}

// The cleaning as a field ran it before it was made linear: pass after pass until the text
// stays the same, one surplus digit dropped per pass. The reference the fast cleaning must match.
QString passUntilStable(QString text, const QString& rate)
{
    // A dot counts as two digits, so a text of n characters can hold 2n digits, and each pass
    // drops at most one; the 4 leaves room for laying out and normalising. Fifty dots and a 1 make
    // 101 digits, 93 of them surplus, against a limit of 106.
    const int passLimit = text.size() * 2 + 4;
    for (int pass = 0; pass < passLimit; ++pass) {
        const QString next = ClipEntry::format_tc(text, rate);
        if (next == text)
            break;
        // If no pass ever repeats its input, the limit ends the loop and the text of the last pass
        // is the result. For such a text the limit itself decides the answer, so changing it
        // changes the reference.
        text = next;
    }
    return text;
}

// Text built from what a field can be given: digits, the three separators, dots, letters, spaces.
QString randomFieldText(QRandomGenerator& random)
{
    // The digits stand four times in the alphabet, 40 of its 47 characters, so that many texts
    // grow past eight digits and reach the dropping of surplus ones.
    static const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789:;. aZ-");
    QString text;
    // bounded() excludes its upper end: lengths run from 0 to 39, so the empty text occurs too,
    // and the index below stays inside the alphabet.
    const int length = int(random.bounded(40));
    for (int i = 0; i < length; ++i)
        text += alphabet[int(random.bounded(alphabet.size()))];
    return text;
}

} // namespace

class TestClipEntry : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, and again for each data row.
    // A slot whose name ends in _data is not a test of its own but supplies the rows for the slot
    // of the same name without the ending, so the two have to be renamed together.
    void init();
    void cleanup();

    void format_tc_onePass_data();
    void format_tc_onePass();
    void clean_tc_matchesPassUntilStable_data();
    void clean_tc_matchesPassUntilStable();
    void clean_tc_randomTextsMatchPassUntilStable();
    void clean_tc_megabyteIsLinear_data();
    void clean_tc_megabyteIsLinear();
    void absurdStoredRate_refusedWithoutCrash();
    void typing_data();
    void typing();
    void arrows_data();
    void arrows();
    void rateChange_data();
    void rateChange();
    void userBits_data();
    void userBits();
    void putText_goesInAsGiven();
    void addClip_data();
    void addClip();
    void make24_data();
    void make24();
    void make24_twiceRepeatsTheDay();
    void make24_withSameAddsNothing();
    void make24_millisecondModeTellsEveryHour();
    void displayAndClear();
    void batch_firesClipsChangedOnce();

private:
    // Kept out of the slots, because Qt Test would try to treat a private slot as a test.
    void start(const QString& rate, const QString& in, const QString& duration, const QString& out);

    // The folder lives as long as the test object, while the three objects below are replaced for
    // each test. They are declared in the order in which they depend on each other, so they are
    // also destroyed in the reverse order.
    QTemporaryDir settingsFolder_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<ClipEntry> entry_;
};

void TestClipEntry::init()
{
    prefs_ = std::make_unique<Prefs>(sandboxPlatform(settingsFolder_.path()));
    feedback_ = std::make_unique<RecordingFeedback>();
    // The entry works on these preferences: a rate written to prefs_ later is the one it uses,
    // which is how the tests choose the rate.
    entry_ = std::make_unique<ClipEntry>(*prefs_);
}

void TestClipEntry::cleanup()
{
    // The entry goes first because it was built on *prefs_ and must not outlive it. This also
    // drops the callbacks a test has set, which refer to local variables of that test.
    entry_.reset();
    feedback_.reset();
    prefs_.reset();
}

void TestClipEntry::start(const QString& rate, const QString& in, const QString& duration, const QString& out)
{
    // The rate is written straight to the preferences. Going through selectRate would lay out the
    // texts again and announce the rate, and the starting state would no longer be the one the row
    // gives.
    prefs_->setText(SettingKey::colorsystem, rate);
    // putText neither cleans nor links, so a row can start from incomplete texts or from three
    // that do not agree, such as an out that is not in plus duration.
    entry_->putText(Field::In, in);
    entry_->putText(Field::Duration, duration);
    entry_->putText(Field::Out, out);
}

void TestClipEntry::format_tc_onePass_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one digit stays") << "1"
                                     << "25"
                                     << "1";
    // Pairs are filled from the left, so an unfinished text reads as the start of a timecode: 123
    // is twelve hours and the first digit of the minutes, not one second and 23 frames.
    QTest::newRow("three digits laid out from the left") << "123"
                                                         << "25"
                                                         << "12:3";
    QTest::newRow("seven digits") << "1234567"
                                  << "25"
                                  << "12:34:56:7";
    // A single pass takes off one digit, no more: ten digits become the nine of 123456789, and the
    // last group keeps three of them. Only clean_tc goes on down to eight.
    QTest::newRow("nine digits lose only the first") << "0123456789"
                                                     << "25"
                                                     << "12:34:56:789";
    // "1." becomes the digits 100, laid out as 10:0.
    QTest::newRow("a dot is two zeros") << "1."
                                        << "25"
                                        << "10:0";
    // Separators in the input carry no position. Only the digits 12345 count, and new separators
    // are set between them.
    QTest::newRow("separators are read again") << "12:34;5"
                                               << "25"
                                               << "12:34:5";
    // 78 frames at 25 are 3 seconds and 3 frames, so 56 seconds become 59 and the frames 03.
    // Normalising starts once the text has its eight digits.
    QTest::newRow("eight digits normalised, frames carry") << "12345678"
                                                           << "25"
                                                           << "12:34:59:03";
    // The tenth minute skips no labels in drop-frame counting, so this text keeps its digits and
    // only the last separator changes.
    QTest::newRow("29.97d separator before frames") << "00:10:00:00"
                                                    << "29.97d"
                                                    << "00:10:00;00";
    // Drop-frame counting has no label 00:01:00;00. Read as a frame number it is 60 * 30 - 2 =
    // 1798, and 1798 = 59 * 30 + 28 gives 00:00:59;28.
    QTest::newRow("29.97d skipped label") << "00010000"
                                          << "29.97d"
                                          << "00:00:59;28";
    // At 29.97d these digits would be a skipped label, since minute 59 is not a multiple of ten.
    // Without the d no label is skipped and the text stays.
    QTest::newRow("29.97 non-drop keeps colons") << "23590000"
                                                 << "29.97"
                                                 << "23:59:00:00";
    QTest::newRow("wraps at 24 hours") << "24000100"
                                       << "25"
                                       << "00:00:01:00";
    // Without a frame rate there is nothing to carry by, so even 99 frames and 99 seconds stay as
    // they are.
    QTest::newRow("same: complete text laid out, not normalised") << "99999999"
                                                                  << "same"
                                                                  << "99:99:99:99";
    QTest::newRow("empty") << ""
                           << "25"
                           << "";
}

void TestClipEntry::format_tc_onePass()
{
    QFETCH(QString, text);
    QFETCH(QString, rate);
    QFETCH(QString, expected);
    QCOMPARE(ClipEntry::format_tc(text, rate), expected);
}

void TestClipEntry::clean_tc_matchesPassUntilStable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("expected");

    // 208 digits, of which the 200 sevens have to go. None of them may leave a trace in the
    // result, neither as a digit nor as a carry.
    const QString longRun = QString(200, QLatin1Char('7')) + QStringLiteral("01000000");
    QTest::newRow("empty") << ""
                           << "25"
                           << "";
    QTest::newRow("short text laid out") << "123"
                                         << "25"
                                         << "12:3";
    QTest::newRow("eight digits normalised") << "12345678"
                                             << "25"
                                             << "12:34:59:03";
    QTest::newRow("nine digits: first dropped, then normalised") << "912345678"
                                                                 << "25"
                                                                 << "12:34:59:03";
    QTest::newRow("ten digits") << "9912345678"
                                << "25"
                                << "12:34:59:03";
    QTest::newRow("long run keeps its last eight") << longRun << "25"
                                                   << "01:00:00:00";
    QTest::newRow("long run at 29.97d") << longRun << "29.97d"
                                        << "01:00:00;00";
    QTest::newRow("dots count as two zeros") << QString(50, QLatin1Char('.')) + "1"
                                             << "25"
                                             << "00:00:00:01";
    // The digits are 1234567890, and the last eight read 34:56:78:90. The 90 frames carry 3
    // seconds and leave 15, the 81 seconds carry a minute and leave 21, and 34 hours wrap to 10.
    QTest::newRow("letters between digits") << "a1b2c3d4e5f6g7h8i9j0"
                                            << "25"
                                            << "10:57:21:15";
    // The nine digits 010000001 lose their leading 0, which moves the 1 of the hour one place to
    // the left: 10:00:00:01.
    QTest::newRow("typed ninth digit after a complete text") << "01:00:00:001"
                                                             << "25"
                                                             << "10:00:00:01";
    QTest::newRow("same: laid out, never normalised") << "1234567890123"
                                                      << "same"
                                                      << "67:89:01:23";
    // The null QString, unlike the "" of the first row, tells the test to skip the fixed
    // expectation and to compare clean_tc with the reference alone.
    QTest::newRow("millisecond mode settles at the pass limit") << "123456789012"
                                                                << "ms" << QString();
    QTest::newRow("millisecond mode, one digit") << "1"
                                                 << "ms"
                                                 << "1";
}

void TestClipEntry::clean_tc_matchesPassUntilStable()
{
    QFETCH(QString, text);
    QFETCH(QString, rate);
    QFETCH(QString, expected);
    // The reference is checked against the spelled-out result first, so that a row cannot pass
    // merely because both ways of cleaning went wrong together.
    const QString reference = passUntilStable(text, rate);
    // A null expectation: no short spelling; the reference alone decides.
    if (!expected.isNull())
        QCOMPARE(reference, expected);
    QCOMPARE(ClipEntry::clean_tc(text, rate), reference);
}

void TestClipEntry::clean_tc_randomTextsMatchPassUntilStable()
{
    // The fixed seed gives the same 18000 texts in each run, 3000 for each of six rates, so a
    // failure can be repeated.
    QRandomGenerator random(20261216);
    for (const QString rate : { "25", "29.97d", "23.976", "same", "ms", "59.94d" }) {
        for (int i = 0; i < 3000; ++i) {
            const QString text = randomFieldText(random);
            // QCOMPARE leaves the function at the first difference, and the texts after it are not
            // tried.
            QCOMPARE(ClipEntry::clean_tc(text, rate), passUntilStable(text, rate));
        }
    }
}

void TestClipEntry::clean_tc_megabyteIsLinear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a megabyte of digits") << QString(1 << 20, QLatin1Char('9')) + "01000000"
                                          << "01:00:00:00";
    // Each dot stands for two zeros, so this is the row with the most digits: over two million,
    // all but eight of them surplus.
    QTest::newRow("a megabyte of dots") << QString(1 << 20, QLatin1Char('.')) << "00:00:00:00";
    QTest::newRow("a megabyte of letters around a timecode")
        << QString(1 << 19, QLatin1Char('x')) + "02:00:00:00" + QString(1 << 19, QLatin1Char('x'))
        << "02:00:00:00";
}

void TestClipEntry::clean_tc_megabyteIsLinear()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    prefs_->setText(SettingKey::colorsystem, QStringLiteral("25"));
    QElapsedTimer timer;
    timer.start();
    // As pasted into the in field: the same cleaning, then the link to the out field.
    entry_->putText(Field::Duration, QStringLiteral("00:00:01:00"));
    tellEntry(entryMessages(entry_->set_tc_in(text)), *feedback_);
    // Pass by pass this took minutes; linear it takes milliseconds. The bound is generous.
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(entry_->text(Field::In), expected);
}

void TestClipEntry::absurdStoredRate_refusedWithoutCrash()
{
    // A hand-edited settings file: its rounding once overflowed into a drop-frame block of 0
    // frames, and "Make 24 hours" or a keystroke ended the program with SIGFPE.
    start(QStringLiteral("1000000000000000000000d"), QStringLiteral("00:00:00:00"),
        QStringLiteral("01:00:00:00"), QStringLiteral("01:00:00:00"));
    tellEntry(entryMessages(entry_->make_24()), *feedback_);
    // One warning and not 24: the rate is refused before the hours are gone through, and the
    // warning has to quote the stored text so that the user can find it.
    QCOMPARE(entry_->todolist().size(), 0);
    QCOMPARE(feedback_->warnings.size(), 1);
    QVERIFY2(feedback_->warnings[0].contains("1000000000000000000000d"), qPrintable(feedback_->warnings[0]));

    // The eight keys push the eight zeros of the old text out on the left. The digits still get
    // laid out at this rate, but the link does not run: in plus duration would have put
    // 02:00:00:00 into the out.
    typeInto(*entry_, *feedback_, Field::In, QStringLiteral("01000000"));
    QCOMPARE(entry_->text(Field::In), QStringLiteral("01:00:00:00"));
    QCOMPARE(entry_->text(Field::Out), QStringLiteral("01:00:00:00"));
}

void TestClipEntry::typing_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<Field>("field");
    QTest::addColumn<QStringList>("startTexts"); // in, duration, out, before the field is emptied
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QStringList>("expected"); // in, duration, out

    const QStringList zeros { "00:00:00:00", "00:00:00:00", "00:00:00:00" };
    // The in has only three digits, so it is no timecode yet and the out must not be computed from
    // it.
    QTest::newRow("1 2 3 stay as typed, out untouched")
        << "25" << Field::In << QStringList { "", "01:00:00:00", "00:00:00:00" } << "123" << false
        << QStringList { "12:3", "01:00:00:00", "00:00:00:00" };
    // The out is in plus duration, taken from the normalised in: 12:34:59:03 and one second make
    // 12:35:00:03.
    QTest::newRow("eight digits carry the frames and link the out")
        << "25" << Field::In << QStringList { "", "00:00:01:00", "00:00:00:00" } << "12345678" << false
        << QStringList { "12:34:59:03", "00:00:01:00", "12:35:00:03" };
    QTest::newRow("a digit at the end of a complete field shifts left")
        << "25" << Field::In << QStringList { "01:00:00:00", "00:00:10:00", "01:00:10:00" } << "5" << false
        << QStringList { "10:00:00:05", "00:00:10:00", "10:00:10:05" };
    QTest::newRow("1 and a dot") << "25" << Field::In << QStringList { "", "00:00:00:00", "00:00:00:00" }
                                 << "1." << false << QStringList { "10:0", "00:00:00:00", "00:00:00:00" };
    // 1 and eight zeros are nine digits. The fourth dot pushes the 1 out, and the field falls to
    // zero instead of staying at ten hours.
    QTest::newRow("1 and four dots are nine digits")
        << "25" << Field::In << QStringList { "", "00:00:00:00", "00:00:00:00" } << "1...." << false << zeros;
    // The last eight digits read 23:45:67:89. 89 frames are 3 seconds and 14 frames, 70 seconds
    // are a minute and 10, so the text becomes 23:46:10:14.
    QTest::newRow("paste of ten digits keeps the last eight")
        << "25" << Field::In << QStringList { "", "00:00:00:00", "00:00:00:00" } << "0123456789" << true
        << QStringList { "23:46:10:14", "00:00:00:00", "23:46:10:14" };
    QTest::newRow("letters vanish") << "25" << Field::In << QStringList { "", "00:00:00:00", "00:00:00:00" }
                                    << "1a2-b" << false << QStringList { "12", "00:00:00:00", "00:00:00:00" };
    QTest::newRow("29.97d typed 00010000")
        << "29.97d" << Field::In << QStringList { "", "00:00:00:00", "00:00:00:00" } << "00010000" << false
        << QStringList { "00:00:59;28", "00:00:00:00", "00:00:59;28" };
    QTest::newRow("29.97 typed 23590000")
        << "29.97" << Field::In << QStringList { "", "00:00:00:00", "00:00:00:00" } << "23590000" << false
        << QStringList { "23:59:00:00", "00:00:00:00", "23:59:00:00" };
    QTest::newRow("duration links out past midnight")
        << "25" << Field::Duration << QStringList { "23:00:00:00", "", "11:11:11:11" } << "01000000" << false
        << QStringList { "23:00:00:00", "01:00:00:00", "00:00:00:00" };
    // A change of the out recomputes the duration and leaves the in alone. From 23:00 to 01:00
    // would be minus 22 hours; a day is added and 2 hours remain.
    QTest::newRow("out below in wraps the duration")
        << "25" << Field::Out << QStringList { "23:00:00:00", "01:00:00:00", "" } << "01000000" << false
        << QStringList { "23:00:00:00", "02:00:00:00", "01:00:00:00" };
    // The duration can only be computed from two complete timecodes, so the old one stays although
    // it no longer fits the out.
    QTest::newRow("out with incomplete in leaves duration")
        << "25" << Field::Out << QStringList { "12:3", "01:00:00:00", "" } << "01000000" << false
        << QStringList { "12:3", "01:00:00:00", "01:00:00:00" };
    // With same there is no rate to add frames by, so the out keeps its value although in and
    // duration are both complete.
    QTest::newRow("same: complete text stays as typed, no link")
        << "same" << Field::In << QStringList { "", "00:00:01:00", "00:00:00:00" } << "99999999" << false
        << QStringList { "99:99:99:99", "00:00:01:00", "00:00:00:00" };
    QTest::newRow("same: a ninth digit still shifts")
        << "same" << Field::In << QStringList { "12:34:56:78", "00:00:01:00", "00:00:00:00" } << "9" << false
        << QStringList { "23:45:67:89", "00:00:01:00", "00:00:00:00" };
}

void TestClipEntry::typing()
{
    QFETCH(QString, rate);
    QFETCH(Field, field);
    QFETCH(QStringList, startTexts);
    QFETCH(QString, keys);
    QFETCH(bool, pasted);
    QFETCH(QStringList, expected);

    start(rate, startTexts[0], startTexts[1], startTexts[2]);
    // The two ways differ once a text passes eight digits. 0123456789 typed key by key is
    // normalised at the eighth, ninth and tenth digit and ends at 23:51:41:14, while pasted it is
    // cut to eight digits first and normalised once, to 23:46:10:14.
    if (pasted)
        changeTo(*entry_, *feedback_, field, entry_->text(field) + keys);
    else
        typeInto(*entry_, *feedback_, field, keys);

    QCOMPARE(
        (QStringList { entry_->text(Field::In), entry_->text(Field::Duration), entry_->text(Field::Out) }),
        expected);
}

void TestClipEntry::arrows_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("in");
    QTest::addColumn<Arrow>("arrow");
    // For Up and Down this is where the cursor stands. For Left and Right it is where the key has
    // already moved it, so "left from 3" is given as 2. Positions 2, 5 and 8 lie before the
    // separators, and 11 is the end of the text.
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("expectedIn");
    QTest::addColumn<int>("expectedCursor");
    QTest::addColumn<QString>("expectedOut"); // the duration is 00:00:01:00

    // One frame below zero is the last frame of the day, 23:59:59:24. The out follows across
    // midnight: one second later is 00:00:00:24.
    QTest::newRow("down on frames of zero wraps")
        << "25"
        << "00:00:00:00" << Arrow::Down << 10 << "23:59:59:24" << 10 << "00:00:00:24";
    // The tens of hours step by ten hours, not by a digit: 20 + 10 = 30 wraps to 06, so the digit
    // after the cursor changes as well.
    QTest::newRow("up on tens of hours wraps")
        << "25"
        << "20:00:00:00" << Arrow::Up << 0 << "06:00:00:00" << 0 << "06:00:01:00";
    // The end of the text has no digit after it. The key steps the frames, and the cursor comes
    // back to 10, on the digit that was changed.
    QTest::newRow("up at the end steps frames")
        << "25"
        << "00:00:00:00" << Arrow::Up << 11 << "00:00:00:01" << 10 << "00:00:01:01";
    QTest::newRow("up on hours") << "25"
                                 << "00:00:00:00" << Arrow::Up << 1 << "01:00:00:00" << 1 << "01:00:01:00";
    QTest::newRow("down on tens of seconds")
        << "25"
        << "00:01:00:00" << Arrow::Down << 6 << "00:00:50:00" << 6 << "00:00:51:00";
    // Before a separator there is no digit to step. The out stays at 00:00:00:00 too, which shows
    // that the link is not run without a step.
    QTest::newRow("up before first separator")
        << "25"
        << "10:00:00:00" << Arrow::Up << 2 << "10:00:00:00" << 2 << "00:00:00:00";
    QTest::newRow("down before second separator")
        << "25"
        << "10:00:00:00" << Arrow::Down << 5 << "10:00:00:00" << 5 << "00:00:00:00";
    QTest::newRow("up before third separator")
        << "25"
        << "10:00:00:00" << Arrow::Up << 8 << "10:00:00:00" << 8 << "00:00:00:00";
    // The in is frame 119 * 30 + 28 - 2 = 3596. One second more is frame 3626, and since the
    // labels 00:02:00;00 and 00:02:00;01 do not exist, it is written 00:02:01;00.
    QTest::newRow("29.97d up on minutes")
        << "29.97d"
        << "00:00:59;28" << Arrow::Up << 4 << "00:01:59;28" << 4 << "00:02:01;00";
    QTest::newRow("29.97d up on hours")
        << "29.97d"
        << "00:00:00;00" << Arrow::Up << 1 << "01:00:00;00" << 1 << "01:00:01;00";
    QTest::newRow("29.97d up on tens of minutes")
        << "29.97d"
        << "00:00:00;00" << Arrow::Up << 3 << "00:10:00;00" << 3 << "00:10:01;00";
    // The cursor is not left before a separator but goes on in the direction of the key, to the
    // next digit. The text and the out are not touched by a cursor move.
    QTest::newRow("left from 3 jumps to 1")
        << "25"
        << "00:00:00:00" << Arrow::Left << 2 << "00:00:00:00" << 1 << "00:00:00:00";
    QTest::newRow("right from 1 jumps to 3")
        << "25"
        << "00:00:00:00" << Arrow::Right << 2 << "00:00:00:00" << 3 << "00:00:00:00";
    QTest::newRow("left from 9 jumps to 7")
        << "25"
        << "00:00:00:00" << Arrow::Left << 8 << "00:00:00:00" << 7 << "00:00:00:00";
    QTest::newRow("right lands in digits")
        << "25"
        << "00:00:00:00" << Arrow::Right << 4 << "00:00:00:00" << 4 << "00:00:00:00";
    QTest::newRow("left at the start stays")
        << "25"
        << "00:00:00:00" << Arrow::Left << 0 << "00:00:00:00" << 0 << "00:00:00:00";
    QTest::newRow("incomplete: no step, cursor as pressed")
        << "25"
        << "12:3" << Arrow::Up << 2 << "12:3" << 2 << "00:00:00:00";
    // The jump over a separator belongs to complete timecodes; in an unfinished text the cursor
    // stays where the key put it.
    QTest::newRow("incomplete: left keeps cursor before separator")
        << "25"
        << "12:34" << Arrow::Left << 2 << "12:34" << 2 << "00:00:00:00";
    QTest::newRow("same: no step") << "same"
                                   << "10:00:00:00" << Arrow::Up << 10 << "10:00:00:00" << 10
                                   << "00:00:00:00";
}

void TestClipEntry::arrows()
{
    QFETCH(QString, rate);
    QFETCH(QString, in);
    QFETCH(Arrow, arrow);
    QFETCH(int, cursor);
    QFETCH(QString, expectedIn);
    QFETCH(int, expectedCursor);
    QFETCH(QString, expectedOut);

    start(rate, in, QStringLiteral("00:00:01:00"), QStringLiteral("00:00:00:00"));
    // arrowTC returns the new cursor position and changes the field, and through the link the out,
    // as a side effect. The texts can therefore only be compared after the call.
    QCOMPARE(entry_->arrowTC(Field::In, arrow, cursor), expectedCursor);
    QCOMPARE(entry_->text(Field::In), expectedIn);
    QCOMPARE(entry_->text(Field::Out), expectedOut);
}

void TestClipEntry::rateChange_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("texts"); // in, duration, out
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");

    // The digits are kept, not the moment in time: one hour of drop-frame timecode stays 01:00:00
    // at 25, although the number of frames differs.
    QTest::newRow("29.97d digits read again at 25")
        << "29.97d" << QStringList { "01:00:00;00", "00:00:10;00", "01:00:10;00" } << "25"
        << QStringList { "01:00:00:00", "00:00:10:00", "01:00:10:00" };
    // 29 frames at 25 are 00:00:01:04. The out is computed anew as in plus duration, 00:00:02:08;
    // its own text 00:00:01:28 read at 25 would have given 00:00:02:03.
    QTest::newRow("frames beyond the new rate carry")
        << "30" << QStringList { "00:00:00:29", "00:00:00:29", "00:00:01:28" } << "25"
        << QStringList { "00:00:01:04", "00:00:01:04", "00:00:02:08" };
    QTest::newRow("25 to 29.97d gains the drop separator")
        << "25" << QStringList { "00:10:00:00", "00:00:01:00", "00:10:01:00" } << "29.97d"
        << QStringList { "00:10:00;00", "00:00:01;00", "00:10:01;00" };
    // Even texts that are no timecodes survive a change to same; cleaning would have removed the
    // x.
    QTest::newRow("same keeps every text") << "25" << QStringList { "99:99", "00:00:01:00", "x" } << "same"
                                           << QStringList { "99:99", "00:00:01:00", "x" };
    // 99 frames carry 3 seconds and leave 24, 102 seconds carry a minute and leave 42, 100 minutes
    // carry an hour and leave 40, and 100 hours wrap to 4.
    QTest::newRow("from same normalises")
        << "same" << QStringList { "99:99:99:99", "00:00:01:00", "00:00:00:00" } << "25"
        << QStringList { "04:40:42:24", "00:00:01:00", "04:40:43:24" };
}

void TestClipEntry::rateChange()
{
    QFETCH(QString, from);
    QFETCH(QStringList, texts);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);

    start(from, texts[0], texts[1], texts[2]);
    QStringList announced;
    // The callback writes to a local list, so it must not be called after this function has
    // returned; cleanup destroys the entry that holds it before another test begins. A list is
    // used rather than a flag so that a second announcement would show.
    entry_->rateSelected = [&](const QString& rate) { announced << rate; };
    entry_->selectRate(to);

    QCOMPARE(prefs_->text(SettingKey::colorsystem), to);
    QCOMPARE(announced, QStringList { to });
    QCOMPARE(
        (QStringList { entry_->text(Field::In), entry_->text(Field::Duration), entry_->text(Field::Out) }),
        expected);
}

void TestClipEntry::userBits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("lower case turns upper") << "12ab"
                                            << "12AB";
    QTest::newRow("foreign characters vanish") << "12-34 zz"
                                               << "1234";
    QTest::newRow("a ninth digit drops the first") << "123456789"
                                                   << "23456789";
    QTest::newRow("empty") << ""
                           << "";
}

void TestClipEntry::userBits()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // The static function and the stored value are both checked, since set_ub has to apply the
    // same cleaning to what it keeps.
    QCOMPARE(ClipEntry::format_ub(typed), expected);
    entry_->set_ub(typed);
    QCOMPARE(entry_->userBits(), expected);
}

void TestClipEntry::putText_goesInAsGiven()
{
    int notified = 0;
    // Set before start, so the three putText calls in there count as well; with the one below this
    // makes the four notifications.
    entry_->fieldsChanged = [&] { ++notified; };
    start(QStringLiteral("25"), QStringLiteral("10:00:00:00"), QStringLiteral("00:00:01:00"), QString());
    // 99 frames do not exist at 25, and the in is complete beside a complete duration. A setter
    // would have normalised the text and filled the out; here neither may happen.
    entry_->putText(Field::In, QStringLiteral("01:00:00:99"));
    QCOMPARE(entry_->text(Field::In), QStringLiteral("01:00:00:99"));
    QCOMPARE(entry_->text(Field::Out), QString());
    QCOMPARE(notified, 4);
}

void TestClipEntry::addClip_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QStringList>("texts"); // in, duration, out, user bits
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("addedName"); // empty: nothing added
    QTest::addColumn<QString>("addedUserBits");

    QTest::newRow("same refused") << "same"
                                  << QStringList { "10:00:00:00", "01:00:00:00", "11:00:00:00", "0" } << ""
                                  << sameRefused << ""
                                  << "";
    // A timecode counts as complete at exactly 11 characters. This row is one short and the next
    // one too long, and both give the same message.
    QTest::newRow("in of ten characters")
        << "25" << QStringList { "10:00:00:0", "01:00:00:00", "11:00:00:00", "0" } << ""
        << "Incomplete In, Out or Duration TC"
        << ""
        << "";
    QTest::newRow("out of twelve characters")
        << "25" << QStringList { "10:00:00:00", "01:00:00:00", "11:00:00:000", "0" } << ""
        << "Incomplete In, Out or Duration TC"
        << ""
        << "";
    QTest::newRow("zero duration") << "25" << QStringList { "10:00:00:00", "00:00:00:00", "10:00:00:00", "0" }
                                   << ""
                                   << "Zero duration!"
                                   << ""
                                   << "";
    // The message is a notice, not a refusal: the clip is in the list all the same. The default
    // name is the rate, the in and the out, the last two without their separators.
    QTest::newRow("over midnight is added after the message")
        << "25" << QStringList { "23:30:00:00", "01:00:00:00", "00:30:00:00", "0" } << ""
        << "You know this will run over midnight?\nThe clip \"25_23300000_00300000\" runs from 23:30:00:00 "
           "over "
           "midnight to 00:30:00:00."
        << "25_23300000_00300000"
        << "00000000";
    // An out of 00:00:00:00 lies below the in as a number but ends with the day, so it must not
    // count as running over midnight.
    QTest::newRow("exactly 24 hours, no message")
        << "25" << QStringList { "23:00:00:00", "01:00:00:00", "00:00:00:00", "0" } << ""
        << ""
        << "25_23000000_00000000"
        << "00000000";
    // The missing user bits are filled with zeros on the right, so 1A becomes 1A000000 and not
    // 0000001A.
    QTest::newRow("user bits completed on the right")
        << "25" << QStringList { "10:00:00:00", "00:01:00:00", "10:01:00:00", "1A" } << ""
        << ""
        << "25_10000000_10010000"
        << "1A000000";
    QTest::newRow("empty user bits") << "25"
                                     << QStringList { "10:00:00:00", "00:01:00:00", "10:01:00:00", "" } << ""
                                     << ""
                                     << "25_10000000_10010000"
                                     << "00000000";
    QTest::newRow("given name used unchanged")
        << "25" << QStringList { "10:00:00:00", "00:01:00:00", "10:01:00:00", "ABCDEF01" }
        << "A001C003 take.2"
        << ""
        << "A001C003 take.2"
        << "ABCDEF01";
    QTest::newRow("29.97d default name keeps rate text")
        << "29.97d" << QStringList { "00:59:59;28", "00:00:00;04", "01:00:00;02", "0" } << ""
        << ""
        << "29.97d_00595928_01000002"
        << "00000000";
    // The in has 11 characters and passes the length check, so the refusal has to come from
    // reading it. The star stands for a warning whose wording is left open but which must contain
    // this text.
    QTest::newRow("unreadable text put in by an importer")
        << "25" << QStringList { "ab:cd:ef:gh", "00:01:00:00", "10:01:00:00", "0" } << ""
        << "*"
        << ""
        << "";
}

void TestClipEntry::addClip()
{
    QFETCH(QString, rate);
    QFETCH(QStringList, texts);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, addedName);
    QFETCH(QString, addedUserBits);

    start(rate, texts[0], texts[1], texts[2]);
    entry_->set_ub(texts[3]);
    int shown = 0;
    // Set after the fields are filled and before the clip is added, so only the adding is counted.
    entry_->clipsChanged = [&] { ++shown; };

    const Expected<AddedClip, QString> added = entry_->add_clip(name);
    tellEntry(entryMessages(added), *feedback_);
    // Whether a clip was added and whether there was a warning are separate questions: the row
    // over midnight has both.
    QCOMPARE(added.has_value(), !addedName.isEmpty());

    // value(0) gives an empty text if there is no warning, so the check fails in the normal way
    // instead of reaching past the end of the list.
    if (message == QLatin1String("*")) // any text that names the trouble
        QVERIFY(feedback_->warnings.value(0).contains(texts[0]));
    else
        QCOMPARE(feedback_->warnings, message.isEmpty() ? QStringList() : QStringList { message });
    QVERIFY(feedback_->kinds.count(QStringLiteral("Warning")) == feedback_->kinds.size());
    // A refused clip must not announce a change, because the list is the same as before.
    QCOMPARE(shown, addedName.isEmpty() ? 0 : 1);
    if (addedName.isEmpty()) {
        QVERIFY(entry_->todolist().isEmpty());
        return;
    }
    QCOMPARE(entry_->todolist().size(), 1);
    const Ltc_clip& clip = entry_->todolist().first();
    // The clip takes the texts as they stand in the fields, together with the rate at the time of
    // adding; a later change of rate does not belong to it.
    QCOMPARE((QStringList { clip.tcin, clip.dur, clip.tcout, clip.sys }),
        (QStringList { texts[0], texts[1], texts[2], rate }));
    QCOMPARE(clip.ub, addedUserBits);
    QCOMPARE(clip.barename, addedName);
}

void TestClipEntry::make24_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("startOut");
    QTest::addColumn<QString>("separator");

    QTest::newRow("25") << "25"
                        << "00:00:00:00"
                        << ":";
    // The unfinished out would make a plain add_clip refuse. It must not matter here, since the
    // out is computed for each hour.
    QTest::newRow("25 with an incomplete out") << "25"
                                               << "01:0"
                                               << ":";
    // The test fills the fields with colons at this rate too; the semicolons in the clips show
    // that the texts were laid out again on the way.
    QTest::newRow("29.97d") << "29.97d"
                            << "00:00:00:00"
                            << ";";
}

void TestClipEntry::make24()
{
    QFETCH(QString, rate);
    QFETCH(QString, startOut);
    QFETCH(QString, separator);

    start(rate, QStringLiteral("00:00:00:00"), QStringLiteral("01:00:00:00"), startOut);
    int shown = 0;
    entry_->clipsChanged = [&] { ++shown; };
    tellEntry(entryMessages(entry_->make_24()), *feedback_);

    QCOMPARE(feedback_->warnings, QStringList());
    // 24 clips but one announcement, so whoever shows the list redraws it once.
    QCOMPARE(shown, 1);
    const ClipList& clips = entry_->todolist();
    QCOMPARE(clips.size(), 24);
    for (int hour = 0; hour < 24; ++hour) {
        // arg pads the hour to two digits, so hour 7 becomes 07:00:00 before the separator and the
        // frames are added.
        QCOMPARE(clips[hour].tcin,
            QStringLiteral("%1:00:00").arg(hour, 2, 10, QLatin1Char('0')) + separator + "00");
        QCOMPARE(clips[hour].dur, "01:00:00" + separator + "00");
        QCOMPARE(clips[hour].sys, rate);
    }
    // The last hour ends at 24:00, which is written as 00:00:00 and gives no warning about
    // midnight.
    QCOMPARE(clips.last().tcout, "00:00:00" + separator + "00");
    QCOMPARE(clips.last().barename, rate + QStringLiteral("_23000000_00000000"));
}

void TestClipEntry::make24_twiceRepeatsTheDay()
{
    // The duration field is zero, which add_clip refuses, and yet 48 clips are expected: make_24
    // has to bring its own duration. Clips that repeat a name are kept, not filtered out.
    start(QStringLiteral("25"), QStringLiteral("05:00:00:00"), QStringLiteral("00:00:00:00"), QString());
    tellEntry(entryMessages(entry_->make_24()), *feedback_);
    tellEntry(entryMessages(entry_->make_24()), *feedback_);
    const ClipList& clips = entry_->todolist();
    QCOMPARE(clips.size(), 48);
    for (int i = 0; i < 24; ++i)
        QCOMPARE(clips[i + 24].barename, clips[i].barename);
}

void TestClipEntry::make24_withSameAddsNothing()
{
    start(QStringLiteral("same"), QStringLiteral("05:00:00:00"), QStringLiteral("00:00:00:00"), QString());
    tellEntry(entryMessages(entry_->make_24()), *feedback_);
    // One warning for the whole request, not one per hour, and the check of the in below shows
    // that the refusal comes before the fields are changed.
    QCOMPARE(feedback_->warnings, QStringList { sameRefused });
    QVERIFY(entry_->todolist().isEmpty());
    QCOMPARE(entry_->text(Field::In), QStringLiteral("05:00:00:00"));
}

void TestClipEntry::make24_millisecondModeTellsEveryHour()
{
    // Its timecode has twelve characters: each hour's Add clip refuses, with its own message.
    start(QStringLiteral("ms"), QStringLiteral("00:00:00:00"), QStringLiteral("01:00:00:00"), QString());
    tellEntry(entryMessages(entry_->make_24()), *feedback_);
    // In contrast to same, the loop over the hours does run here, so the same message is expected
    // 24 times.
    QCOMPARE(feedback_->warnings,
        QVector<QString>(24, QStringLiteral("Incomplete In, Out or Duration TC")).toList());
    QVERIFY(entry_->todolist().isEmpty());
}

void TestClipEntry::displayAndClear()
{
    // Columns are parted by tabs and each line ends in a carriage return without a line feed. The
    // header is there even for an empty list.
    const QString header = QStringLiteral("tcIn\tduration\ttcOut\tfps\tUserBits\tName\r");
    QCOMPARE(entry_->display_clips(), header);

    start(QStringLiteral("25"), QStringLiteral("10:00:00:00"), QStringLiteral("00:01:00:00"),
        QStringLiteral("10:01:00:00"));
    entry_->set_ub(QStringLiteral("1a"));
    tellEntry(entryMessages(entry_->add_clip()), *feedback_);
    // The second clip is added without filling the fields again: adding leaves them, user bits
    // included, as they were.
    tellEntry(entryMessages(entry_->add_clip(QStringLiteral("named"))), *feedback_);
    QCOMPARE(entry_->display_clips(),
        header + "10:00:00:00\t00:01:00:00\t10:01:00:00\t25\t1A000000\t25_10000000_10010000\r"
            + "10:00:00:00\t00:01:00:00\t10:01:00:00\t25\t1A000000\tnamed\r");

    int shown = 0;
    entry_->clipsChanged = [&] { ++shown; };
    entry_->clear_list();
    // The list is already empty, but clear_list announces a change all the same, so two calls
    // count as two.
    entry_->clear_list();
    QCOMPARE(shown, 2);
    QCOMPARE(entry_->display_clips(), header);
}

void TestClipEntry::batch_firesClipsChangedOnce()
{
    start(QStringLiteral("25"), QStringLiteral("10:00:00:00"), QStringLiteral("00:01:00:00"),
        QStringLiteral("10:01:00:00"));
    int shown = 0;
    entry_->clipsChanged = [&] { ++shown; };
    {
        ClipEntry::ClipBatch outer(*entry_);
        {
            ClipEntry::ClipBatch inner(*entry_);
            // The clips enter the list at once; only the announcement waits for the batch. These
            // thousand are identical apart from their place in the list.
            for (int i = 0; i < 1000; ++i)
                tellEntry(entryMessages(entry_->add_clip()), *feedback_);
        }
        // The end of the inner batch must stay silent. Batches nest, and only the end of the
        // outermost one announces the change.
        QCOMPARE(shown, 0);
    }
    QCOMPARE(shown, 1);
    QCOMPARE(entry_->todolist().size(), 1000);
    {
        // A batch in which nothing changed ends without an announcement, so the count stays at 1.
        ClipEntry::ClipBatch nothingAdded(*entry_);
    }
    QCOMPARE(shown, 1);
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file has to be
// included at the end because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestClipEntry)
#include "tst_clip_entry.moc"
