#include "ffmpeg_output.h"

#include <QRegularExpression>
#include <QStringList>

std::optional<QString> progressMessage(const QString& chunk)
{
    if (!chunk.leftRef(8).contains(QLatin1String("frame=")))
        return std::nullopt;
    QString message = QStringLiteral("Rendering ");
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    for (const QString& word : chunk.split(whitespace, Qt::SkipEmptyParts))
        if (word.contains(QLatin1String("time")) || word.contains(QLatin1String("speed")))
            message += ' ' + word;
    return message;
}

QString lastDiagnostic(const QString& output)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    const QStringList lines = output.split(lineBreaks, Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString text = line->trimmed();
        if (!text.isEmpty() && !text.startsWith(QLatin1String("frame="))
            && !text.startsWith(QLatin1String("Conversion failed")))
            return text;
    }
    return {};
}
