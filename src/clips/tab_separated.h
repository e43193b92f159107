#pragma once
// Tab-separated text with the usual CSV quoting, as editing systems write their clip lists.
//
// A field that starts with a double quote runs to the next lone double quote; inside it a
// doubled quote stands for one, and tabs and line ends are part of the text. Any of LF, CR
// and CR LF ends a line. Blank lines hold no field and are left out.

#include <QString>
#include <QStringList>
#include <QVector>

struct TabSeparatedLine {
    int lineNumber = 0; // 1-based number of the text line the record starts on
    QStringList fields;
};

struct TabSeparatedText {
    QVector<TabSeparatedLine> lines;
    // The line of a quoted field that the text ends inside, 0 when every quote was closed.
    // Such a field holds the rest of the text.
    int unclosedQuoteLine = 0;
};

TabSeparatedText readTabSeparated(const QString& text);
