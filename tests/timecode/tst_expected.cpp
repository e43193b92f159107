/*
 * Checks that an Expected holds either a value or the reason there is none, using two small
 * functions that refuse odd numbers, one of them with no value to return.
 */
#include "timecode/expected.h"

#include <QtTest>

#include <memory>
#include <string>

namespace {

Expected<int> half(int n)
{
    if (n % 2 != 0)
        return Unexpected("odd: " + std::to_string(n));
    return n / 2;
}

Expected<void> even(int n)
{
    if (n % 2 != 0)
        return Unexpected(std::string("odd"));
    // With no value to carry, an empty initializer means success.
    return {};
}

} // namespace

class TstExpected : public QObject {
    Q_OBJECT

private slots:
    void carriesTheValueOrTheReason()
    {
        const Expected<int> four = half(8);
        QVERIFY(four.has_value());
        QCOMPARE(*four, 4);
        const Expected<int> none = half(7);
        QVERIFY(!none);
        QCOMPARE(QString::fromStdString(none.error()), QStringLiteral("odd: 7"));
    }

    void anActionWithoutValue()
    {
        QVERIFY(even(2).has_value());
        const Expected<void> odd = even(3);
        QVERIFY(!odd);
        QCOMPARE(QString::fromStdString(odd.error()), QStringLiteral("odd"));
    }

    void movesAValueThatCannotBeCopied()
    {
        Expected<std::unique_ptr<int>> owned(std::make_unique<int>(5));
        // The std::move lets value() give the pointer away; a unique_ptr could not be copied out.
        std::unique_ptr<int> taken = std::move(owned).value();
        QCOMPARE(*taken, 5);
    }

    void readingTheValueOfAProblemThrows()
    {
        const Expected<int> none = half(1);
        // Callers have to test the result before they ask for its value.
        QVERIFY_EXCEPTION_THROWN((void)none.value(), std::bad_variant_access);
    }
};

QTEST_APPLESS_MAIN(TstExpected)
#include "tst_expected.moc"
