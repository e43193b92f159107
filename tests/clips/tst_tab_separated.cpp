/*
 * Feeds short texts to a TabSeparatedReader and compares the records it gives with expected ones.
 * Each data row holds a text and its expected layout. A helper drains the reader into one string,
 * so a single comparison covers field splitting, record order and line numbers. Only after that is
 * the reader asked for an unclosed quote.
 */
#include "clips/tab_separated.h"

#include <QtTest>

// Records as "field|field" per line, "/" between lines, and the line each one starts on.
namespace {

QString layout(TabSeparatedReader& reader)
{
    QStringList lines;
    TabSeparatedLine line;
    while (reader.next(line))
        lines << QStringLiteral("%1:%2").arg(line.lineNumber).arg(line.fields.join('|'));
    return lines.join('/');
}

} // namespace

class TestTabSeparated : public QObject {
    Q_OBJECT
private slots:
    void splits_data();
    void splits();
    void unclosedQuote();
};

void TestTabSeparated::splits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("records");
    QTest::newRow("LF ends a line") << "a\tb\nc"
                                    << "1:a|b/2:c";
    QTest::newRow("CR ends a line") << "a\tb\rc\td\r"
                                    << "1:a|b/2:c|d";
    QTest::newRow("CR LF is one line end") << "a\r\nb\r\n\r\nc"
                                           << "1:a/2:b/4:c";
    QTest::newRow("blank lines are left out") << "\n\na\n\r\n\rb\n\n"
                                              << "3:a/6:b";
    QTest::newRow("no final line end") << "Name\tStart"
                                       << "1:Name|Start";
    QTest::newRow("trailing tab gives an empty last field") << "Name\tStart\t\n"
                                                            << "1:Name|Start|";
    QTest::newRow("a lone tab is two empty fields") << "\t\n"
                                                    << "1:|";
    QTest::newRow("empty fields between tabs") << "a\t\t\tb"
                                               << "1:a|||b";
    QTest::newRow("quoted field") << "\"a b\"\tc"
                                  << "1:a b|c";
    // Of the three quotes at the end, the first two make one quote character and the third closes
    // the field.
    QTest::newRow("doubled quote is one") << "\"say \"\"hi\"\"\"\tx"
                                          << "1:say \"hi\"|x";
    QTest::newRow("tab inside quotes") << "\"a\tb\"\tc"
                                       << "1:a\tb|c";
    QTest::newRow("line ends inside quotes") << "\"a\r\nb\rc\nd\"\te\nf"
                                             << "1:a\r\nb\rc\nd|e/5:f";
    QTest::newRow("quote inside an unquoted field stays") << "1\"2\tx"
                                                          << "1:1\"2|x";
    QTest::newRow("text after a closing quote is kept") << "\"ab\"cd\tx"
                                                        << "1:abcd|x";
    QTest::newRow("empty quoted field") << "\"\"\tx"
                                        << "1:|x";
    QTest::newRow("nothing at all") << ""
                                    << "";
}

void TestTabSeparated::splits()
{
    QFETCH(QString, text);
    QFETCH(QString, records);
    TabSeparatedReader reader(text);
    QCOMPARE(layout(reader), records);
    // Lines are numbered from 1, so 0 can stand for no unclosed quote.
    QCOMPARE(reader.unclosedQuoteLine(), 0);
}

void TestTabSeparated::unclosedQuote()
{
    const QString text = "a\tb\n\n\"open\tc\nd\te\n";
    TabSeparatedReader reader(text);
    QCOMPARE(layout(reader), QStringLiteral("1:a|b/3:open\tc\nd\te\n"));
    QCOMPARE(reader.unclosedQuoteLine(), 3);
}

QTEST_GUILESS_MAIN(TestTabSeparated)
#include "tst_tab_separated.moc"
