/*
 * Checks that escapeControls turns characters a terminal would act on into visible escapes and
 * leaves ordinary text alone. A table of input and expected output drives the default call, in
 * which line breaks survive; a separate test passes false to have them escaped as well.
 */
#include "base/shown_text.h"

#include <QtTest>

class TestShownText : public QObject {
    Q_OBJECT

private slots:
    void escapesWhatATerminalWouldObey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain text and accents stay")
            << QStringLiteral("A001 Café") << QStringLiteral("A001 Café");
        // ESC becomes the four characters \x1b and BEL \x07; what followed them stays readable,
        // since it does nothing without them.
        QTest::newRow("retitle, bell and clear screen") << QStringLiteral("A\x1b]0;HACKED\x07\x1b[2JB")
                                                        << QStringLiteral("A\\x1b]0;HACKED\\x07\\x1b[2JB");
        QTest::newRow("carriage return cannot overwrite the line")
            << QStringLiteral("ok\rrefused") << QStringLiteral("ok\\x0drefused");
        QTest::newRow("tab and delete") << QStringLiteral("a\tb\x7f") << QStringLiteral("a\\x09b\\x7f");
        QTest::newRow("a C1 control sequence introducer")
            << QString::fromUtf16(u"a\u009b2Jb") << QStringLiteral("a\\u009b2Jb");
        QTest::newRow("a right-to-left override")
            << QString::fromUtf16(u"clip\u202Evaw.exe") << QStringLiteral("clip\\u202evaw.exe");
        QTest::newRow("a message's own line breaks stay")
            << QStringLiteral("one\ntwo") << QStringLiteral("one\ntwo");
    }

    void escapesWhatATerminalWouldObey()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(escapeControls(text), shown);
    }

    void aLineBreakInOneNameIsEscapedWhenAsked()
    {
        QCOMPARE(escapeControls(QStringLiteral("reel\nFAKE"), false), QStringLiteral("reel\\x0aFAKE"));
    }
};

QTEST_APPLESS_MAIN(TestShownText)
#include "tst_shown_text.moc"
