/*
 * Moves one cursor through the borrowed text: next() skips blank lines, then has readField() take
 * each field up to a tab or line end, and readField() hands a leading quote to readQuoted(). They
 * share the position and the line count, so code that steps over a line end must also count it.
 */
#include "tab_separated.h"

TabSeparatedReader::TabSeparatedReader(const QString& text)
    : text_(text)
{
}

// One record: fields up to an unquoted line end (or the end of the text).
bool TabSeparatedReader::next(TabSeparatedLine& line)
{
    while (atLineEnd()) // blank lines
        skipLineEnd();
    if (pos_ >= text_.size())
        return false;
    // Noted before the fields are read, as a quoted field may span lines and move the count on.
    line.lineNumber = lineNumber_;
    line.fields.clear();
    for (;;) {
        line.fields.append(readField());
        if (pos_ >= text_.size())
            break;
        if (text_[pos_] == '\t') {
            // A tab promises another field: "a", tab, line end gives two fields, the second empty.
            ++pos_;
            continue;
        }
        skipLineEnd();
        break;
    }
    return true;
}

QString TabSeparatedReader::readField()
{
    QString field;
    int start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        readQuoted(field);
        start = pos_;
    }
    // Unquoted text, or what follows a closing quote: taken as it stands.
    while (pos_ < text_.size() && text_[pos_] != '\t' && !atLineEnd())
        ++pos_;
    field += text_.midRef(start, pos_ - start);
    return field;
}

void TabSeparatedReader::readQuoted(QString& field)
{
    const int openedOn = lineNumber_;
    ++pos_;
    int start = pos_;
    while (pos_ < text_.size()) {
        const QChar c = text_[pos_];
        if (c == '"') {
            field += text_.midRef(start, pos_ - start);
            ++pos_;
            // So "a""b" in quotes yields a"b.
            if (pos_ < text_.size() && text_[pos_] == '"') { // a doubled quote
                field += '"';
                start = ++pos_;
                continue;
            }
            return;
        }
        // CR LF counts once, at its LF.
        if (c == '\n' || (c == '\r' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')))
            ++lineNumber_;
        ++pos_;
    }
    field += text_.midRef(start);
    if (unclosedQuoteLine_ == 0)
        unclosedQuoteLine_ = openedOn;
}

bool TabSeparatedReader::atLineEnd() const
{
    return pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r');
}

void TabSeparatedReader::skipLineEnd()
{
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
        ++pos_;
    ++pos_;
    ++lineNumber_;
}
