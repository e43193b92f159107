/*
 * Copies text one UTF-16 unit at a time, replacing control and direction-changing characters by
 * visible escapes.
 */
#include "shown_text.h"

namespace {

bool isBidiControl(char16_t c)
{
    // Embeddings, overrides and isolates reorder the text after them on a terminal.
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F
        || c == 0x061C;
}

} // namespace

QString escapeControls(const QString& text, bool keepLineBreaks)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // A line feed is the only control character that can pass. A tab becomes \x09, and without
        // keepLineBreaks a line feed becomes \x0a.
        if (c == '\n' && keepLineBreaks)
            shown += ch;
        else if (c < 0x20 || c == 0x7F)
            shown += QStringLiteral("\\x%1").arg(int(c), 2, 16, QLatin1Char('0'));
        else if ((c >= 0x80 && c <= 0x9F) || isBidiControl(c))
            shown += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
        else
            shown += ch;
    }
    return shown;
}
