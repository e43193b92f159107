#pragma once
// Tab-separated text with the usual CSV quoting, as editing systems write their clip lists.
//
// A field that starts with a double quote runs to the next lone double quote; inside it a
// doubled quote stands for one, and tabs and line ends are part of the text. Any of LF, CR
// and CR LF ends a line. Blank lines hold no field and are left out.

#include <QString>
#include <QStringList>

struct TabSeparatedLine {
    int lineNumber = 0; // 1-based number of the text line the record starts on
    QStringList fields;
};

// Gives the records one at a time, so a long list never has all its fields in memory at
// once. The text must outlive the reader.
class TabSeparatedReader {
public:
    explicit TabSeparatedReader(const QString& text);

    // Reads the next record into `line`; false at the end of the text.
    bool next(TabSeparatedLine& line);
    // The line of a quoted field that the text ends inside, 0 when every quote was closed.
    // Such a field holds the rest of the text.
    int unclosedQuoteLine() const { return unclosedQuoteLine_; }

private:
    QString readField();
    void readQuoted(QString& field);
    bool atLineEnd() const;
    void skipLineEnd();

    const QString& text_;
    int pos_ = 0;
    int lineNumber_ = 1;
    int unclosedQuoteLine_ = 0;
};
