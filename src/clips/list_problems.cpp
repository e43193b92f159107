/*
 * Collects problems in the order they are found and sorts a copy only when the report is built, so
 * report can be called repeatedly and between adds.
 */
#include "list_problems.h"

#include <QStringList>

#include <algorithm>

void ListProblems::add(int lineNumber, const QString& text)
{
    lines_.append({ lineNumber, text });
}

QString ListProblems::report(const QString& heading) const
{
    QVector<Line> sorted = lines_;
    // Problems found in different passes over the file still read top to bottom.
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const Line& a, const Line& b) { return a.number < b.number; });
    QStringList text { heading };
    // The text is filled in last, so a "%1" inside it stays as written. With 23 problems, 20 are
    // listed and "and 3 more." follows.
    for (int i = 0; i < std::min<int>(sorted.size(), listed); ++i)
        text << QStringLiteral("line %1: %2").arg(sorted[i].number).arg(sorted[i].text);
    if (sorted.size() > listed)
        text << QStringLiteral("and %1 more.").arg(sorted.size() - listed);
    return text.join(QLatin1Char('\n'));
}
