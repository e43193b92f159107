#pragma once
// What an import has to say about single lines of a clip list, gathered into one message:
// a user who opens a list of ten thousand broken lines gets one box, not ten thousand.

#include <QString>
#include <QVector>

class ListProblems {
public:
    // At most this many lines are listed; the rest are counted.
    static constexpr int listed = 20;

    void add(int lineNumber, const QString& text);
    bool isEmpty() const { return lines_.isEmpty(); }
    int count() const { return lines_.size(); }
    // The heading, then "line N: text" in line order, then "and N more." for the rest.
    QString report(const QString& heading) const;

private:
    struct Line {
        int number;
        QString text;
    };
    QVector<Line> lines_;
};
