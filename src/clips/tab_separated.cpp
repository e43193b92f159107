#include "tab_separated.h"

namespace {

class Reader {
public:
    explicit Reader(const QString& text)
        : text_(text)
    {
    }

    TabSeparatedText read()
    {
        while (pos_ < text_.size())
            readLine();
        return std::move(result_);
    }

private:
    // One record: fields up to an unquoted line end (or the end of the text).
    void readLine()
    {
        TabSeparatedLine line;
        line.lineNumber = lineNumber_;
        if (atLineEnd()) { // blank line
            skipLineEnd();
            return;
        }
        for (;;) {
            line.fields.append(readField());
            if (pos_ >= text_.size())
                break;
            if (text_[pos_] == '\t') {
                ++pos_;
                continue;
            }
            skipLineEnd();
            break;
        }
        result_.lines.append(std::move(line));
    }

    QString readField()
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

    void readQuoted(QString& field)
    {
        const int openedOn = lineNumber_;
        ++pos_;
        int start = pos_;
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_];
            if (c == '"') {
                field += text_.midRef(start, pos_ - start);
                ++pos_;
                if (pos_ < text_.size() && text_[pos_] == '"') { // a doubled quote
                    field += '"';
                    start = ++pos_;
                    continue;
                }
                return;
            }
            if (c == '\n' || (c == '\r' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')))
                ++lineNumber_;
            ++pos_;
        }
        field += text_.midRef(start);
        if (result_.unclosedQuoteLine == 0)
            result_.unclosedQuoteLine = openedOn;
    }

    bool atLineEnd() const { return pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r'); }

    void skipLineEnd()
    {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++lineNumber_;
    }

    const QString& text_;
    int pos_ = 0;
    int lineNumber_ = 1;
    TabSeparatedText result_;
};

} // namespace

TabSeparatedText readTabSeparated(const QString& text)
{
    return Reader(text).read();
}
