/*
 * Picks out of FFmpeg's text output what the user should see: a short status while it runs, its
 * last words after a failure, and whether it turned the timecode down.
 */
#include "ffmpeg_output.h"

#include <QRegularExpression>
#include <QStringList>

std::optional<QString> progressMessage(const QString& chunk)
{
    if (!chunk.leftRef(8).contains(QLatin1String("frame=")))
        return std::nullopt;
    // This ends in a space and each word adds one before itself, so the first word follows two
    // spaces: "Rendering  time=00:00:04.00 speed=2x".
    QString message = QStringLiteral("Rendering ");
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    for (const QString& word : chunk.split(whitespace, Qt::SkipEmptyParts))
        if (word.contains(QLatin1String("time")) || word.contains(QLatin1String("speed")))
            message += ' ' + word;
    return message;
}

QString lastDiagnostic(const QString& output, int count)
{
    // FFmpeg ends its progress lines with a carriage return alone, so that must split lines too.
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    const QStringList lines = output.split(lineBreaks, Qt::SkipEmptyParts);
    QStringList said;
    // Goes from the last line back and prepends, which keeps the lines in their printed order.
    // Skipped lines don't count towards the limit.
    for (auto line = lines.crbegin(); line != lines.crend() && said.size() < count; ++line) {
        const QString text = line->trimmed();
        if (!text.isEmpty() && !text.startsWith(QLatin1String("frame="))
            && !text.startsWith(QLatin1String("Conversion failed")))
            said.prepend(text);
    }
    return said.isEmpty() ? QStringLiteral("FFmpeg said nothing") : said.join(QLatin1String(" / "));
}

bool ignoredTimecode(const QString& line)
{
    // The complaints of FFmpeg's timecode parser; on any of them the muxer leaves the track out.
    static const QRegularExpression complaint(QStringLiteral(
        "Drop frame is only allowed|Unable to parse timecode|Timecode frame rate .* not supported|"
        "Valid timecode frame rate must be specified"));
    return complaint.match(line).hasMatch();
}
