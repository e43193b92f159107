/*
 * Drives the timecode dialog Tc_input the way a user does, typing into its entry and pressing its
 * buttons, and checks what the entry, the preview and the returned value hold. Qt Test calls
 * init() before each test function and data row, which drops the last dialog and builds fresh
 * Prefs. dialog() then stores the frame rate in those Prefs and only afterwards constructs and
 * shows the dialog, so the rate is in place when the dialog starts. Rows come from the _data
 * functions; formatTC() alone needs no dialog, since it calls a static method.
 */
#include "prefs/prefs.h"
#include "sandbox_platform.h"
#include "window/tc_input.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

namespace {

// What the code under test prints on standard output while `work` runs.
QString capturedStdout(const std::function<void()>& work)
{
    QTemporaryFile capture;
    if (!capture.open())
        qFatal("no temporary file");
    // Text already waiting in the stdio buffer is pushed out first; otherwise it would land in the
    // capture file together with the output of work.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(capture.handle(), STDOUT_FILENO);
    work();
    // Buffered output must reach the capture file before the descriptor is switched back, or it
    // would appear on the real standard output instead.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    // The redirected descriptor shares its file offset with capture, so the writes have moved it
    // to the end and reading needs it back at the start.
    capture.seek(0);
    return QString::fromLocal8Bit(capture.readAll());
}

} // namespace

class TestTcInput : public QObject {
    Q_OBJECT

private slots:
    void init();

    void construction();
    void filter_data();
    void filter();
    void formatTC_data();
    void formatTC();
    void closing_data();
    void closing();
    void titleIsNotCut();

private:
    Tc_input* dialog(const QString& rate, const QString& start);

    QTemporaryDir settingsFolder_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Tc_input> dialog_;
};

void TestTcInput::init()
{
    // The dialog was constructed from the old Prefs, so it has to go before they are replaced.
    dialog_.reset();
    // The folder stays the same for the whole run, so each Prefs is built on one path; dialog()
    // therefore sets the rate every time instead of counting on what an earlier row left.
    prefs_ = std::make_unique<Prefs>(sandboxPlatform(settingsFolder_.path()));
}

Tc_input* TestTcInput::dialog(const QString& rate, const QString& start)
{
    prefs_->setText(SettingKey::colorsystem, rate);
    // The assignment destroys a previous dialog. The pointer handed back stays owned by dialog_
    // and holds until the next call or init().
    dialog_ = std::make_unique<Tc_input>(nullptr, *prefs_, QStringLiteral("Set TC in"), start);
    dialog_->show();
    return dialog_.get();
}

void TestTcInput::construction()
{
    Tc_input* shown = dialog(QStringLiteral("25"), QStringLiteral("ab:1"));
    QCOMPARE(shown->windowTitle(), QStringLiteral("New Timecode"));
    QCOMPARE(shown->findChild<QLabel*>("label_function")->text(), QStringLiteral("Set TC in"));
    QCOMPARE(shown->findChild<QLineEdit*>("lineEdit_tc")->text(), QStringLiteral("ab:1")); // shown unfiltered
    // The preview stays empty until the entry is edited, even though the entry already holds text.
    QCOMPARE(shown->findChild<QLabel*>("label_preview")->text(), QString());
    QCOMPARE(shown->size(), QSize(280, 147));

    // The longest entry the field takes stays in view.
    auto* entry = shown->findChild<QLineEdit*>("lineEdit_tc");
    const int frame = entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, entry);
    const int lineEditMargins = 2 * 2;
    QVERIFY(entry->fontMetrics().horizontalAdvance("01:00:00;001") + 2 * frame + lineEditMargins
        <= entry->width());
    QVERIFY(!entry->font().bold());
}

void TestTcInput::filter_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("start"); // the entry is emptied first unless it starts with text
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("preview");

    QTest::newRow("1") << "25"
                       << ""
                       << "1"
                       << "1"
                       << "00:00:00:01";
    // The dot counts as two zeros, giving the digits 100. The entry groups them in pairs from the
    // left, 10:0, while the preview first pads them with leading zeros to eight, 00000100, and so
    // reads 00:00:01:00.
    QTest::newRow("1 and a dot") << "25"
                                 << ""
                                 << "1."
                                 << "10:0"
                                 << "00:00:01:00";
    QTest::newRow("1 and two dots") << "25"
                                    << ""
                                    << "1.."
                                    << "10:00:0"
                                    << "00:01:00:00";
    QTest::newRow("1 and three dots") << "25"
                                      << ""
                                      << "1..."
                                      << "10:00:00:0"
                                      << "01:00:00:00";
    // 12,5 becomes 12005: grouped from the left it shows 12:00:5, padded to 00012005 it previews
    // as 00:01:20:05.
    QTest::newRow("a comma is two zeros") << "25"
                                          << ""
                                          << "12,5"
                                          << "12:00:5"
                                          << "00:01:20:05";
    // The entry may hold nine digits, here 010000001; the preview takes the last eight, 10000001.
    QTest::newRow("a digit after a whole timecode") << "25"
                                                    << "01:00:00:00"
                                                    << "1"
                                                    << "01:00:00:001"
                                                    << "10:00:00:01";
    // The 1 fills the twelfth place, so the 2 is refused and the outcome equals that of the row
    // above.
    QTest::newRow("twelve characters at most") << "25"
                                               << "01:00:00:00"
                                               << "12"
                                               << "01:00:00:001"
                                               << "10:00:00:01";
    QTest::newRow("semicolon kept at 29.97d") << "29.97d"
                                              << ""
                                              << "0100;00"
                                              << "01:00;00"
                                              << "00:01:00:00";
    QTest::newRow("semicolon dropped at 25") << "25"
                                             << ""
                                             << "0100;00"
                                             << "01:00:00"
                                             << "00:01:00:00";
    QTest::newRow("letters and signs dropped") << "29.97d"
                                               << ""
                                               << "1a-2 b+"
                                               << "12"
                                               << "00:00:00:12";
}

void TestTcInput::filter()
{
    QFETCH(QString, rate);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, preview);

    Tc_input* input = dialog(rate, start);
    auto* entry = input->findChild<QLineEdit*>("lineEdit_tc");
    // Typed characters have to be appended to the start text, wherever the dialog left the cursor.
    entry->setCursorPosition(entry->text().size());
    QTest::keyClicks(entry, typed);
    QCOMPARE(entry->text(), shown);
    QCOMPARE(input->findChild<QLabel*>("label_preview")->text(), preview);
}

void TestTcInput::formatTC_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << ""
                           << "00:00:00:00";
    // Fields beyond a real timecode pass through unchanged; the method arranges digits and checks
    // no range.
    QTest::newRow("out of range is not tested") << "99:99:99:99"
                                                << "99:99:99:99";
    QTest::newRow("drop-frame separator becomes colon") << "01:00:00;00"
                                                        << "01:00:00:00";
    QTest::newRow("signs removed") << "+-1"
                                   << "00:00:00:01";
    QTest::newRow("the last eight count") << "01:00:00:001"
                                          << "10:00:00:01";
}

void TestTcInput::formatTC()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Tc_input::formatTC(text), expected);
}

void TestTcInput::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed"); // into the emptied entry
    QTest::addColumn<QString>("result"); // "-" for nothing

    QTest::newRow("OK at once") << "ok"
                                << ""
                                << "01:00:00:00";
    QTest::newRow("OK after typing") << "ok"
                                     << "2..."
                                     << "02:00:00:00";
    // The dash tells closing() to clear the entry and type nothing, whereas an empty text leaves
    // the start value alone, as in the first row.
    QTest::newRow("OK with an emptied entry") << "ok"
                                              << "-"
                                              << "00:00:00:00";
    QTest::newRow("Cancel") << "cancel"
                            << "2"
                            << "-";
    QTest::newRow("Escape") << "escape"
                            << "2"
                            << "-";
    QTest::newRow("close button") << "close"
                                  << "2"
                                  << "-";
}

void TestTcInput::closing()
{
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(QString, result);

    Tc_input* input = dialog(QStringLiteral("25"), QStringLiteral("01:00:00:00"));
    auto* entry = input->findChild<QLineEdit*>("lineEdit_tc");
    if (!typed.isEmpty()) {
        entry->clear();
        QTest::keyClicks(entry, typed == "-" ? QString() : typed);
    }
    auto* buttons = input->findChild<QDialogButtonBox*>("buttonBox");
    // Only the closing action runs inside the capture. The comparisons stay outside, because a
    // failure message could otherwise end up in the capture file, and a failing macro would return
    // from the lambda instead of from the test.
    const QString printed = capturedStdout([&] {
        if (how == "ok")
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        else if (how == "cancel")
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(input, Qt::Key_Escape);
        else
            input->close();
    });

    QVERIFY(!input->isVisible());
    // The line is expected exactly once on each of the four ways out, so a path that closes twice
    // would fail here.
    QCOMPARE(printed, QStringLiteral("closeEvent TC\n"));
    // After a rejection gettc() is expected to hold no value; the dash stands for that and cannot
    // be confused with a timecode.
    QCOMPARE(input->gettc().value_or(QStringLiteral("-")), result);
}

QTEST_MAIN(TestTcInput)
void TestTcInput::titleIsNotCut()
{
    // A title bar spends about four button widths on its icon and buttons; the rest is the
    // title's, which a window manager elides ("New T…code") when it does not fit.
    const Tc_input* shown = dialog(QStringLiteral("25"), QStringLiteral("10:00:00:00"));
    // Each button is taken to be as wide as the title bar is high.
    const int buttons = 4 * shown->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QVERIFY2(shown->width()
            >= QFontMetrics(QApplication::font()).horizontalAdvance(shown->windowTitle()) + buttons,
        qPrintable(QString::number(shown->width())));
}

#include "tst_tc_input.moc"
