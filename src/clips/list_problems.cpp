#include "list_problems.h"

#include <QStringList>

#include <algorithm>

void ListProblems::add(int lineNumber, const QString& text)
{
    ++count_;
    lines_.append({ lineNumber, text });
    if (lines_.size() > listed) {
        // Problems found in different passes over the file still read top to bottom.
        std::stable_sort(
            lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.number < b.number; });
        lines_.removeLast();
    }
}

QString ListProblems::report(const QString& heading) const
{
    QVector<Line> sorted = lines_;
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const Line& a, const Line& b) { return a.number < b.number; });
    QStringList text { heading };
    for (const Line& line : sorted)
        text << QStringLiteral("line %1: %2").arg(line.number).arg(line.text);
    if (count_ > listed)
        text << QStringLiteral("and %1 more.").arg(count_ - listed);
    return text.join(QLatin1Char('\n'));
}
