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
    bool isEmpty() const { return count_ == 0; }
    int count() const { return count_; }
    // The heading, then "line N: text" in line order, then "and N more." for the rest.
    QString report(const QString& heading) const;

private:
    struct Line {
        int number;
        QString text;
    };
    // The first `listed` lines by number: a file of a million broken lines keeps twenty.
    QVector<Line> lines_;
    int count_ = 0;
};
