#include "read_list_text.h"

#include <QDir>
#include <QFile>
#include <QTextCodec>

namespace {

QString quoted(const QString& text)
{
    return QStringLiteral("\"%1\"").arg(text);
}

// UTF-8 when every byte sequence is valid UTF-8 (a byte-order mark is dropped); otherwise
// Windows-1252, which gives every byte a character and is what those exports are written in.
QString decoded(const QByteArray& bytes)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0) {
        if (text.startsWith(QChar(0xfeff)))
            text.remove(0, 1);
        return text;
    }
    return QTextCodec::codecForName("Windows-1252")->toUnicode(bytes);
}

} // namespace

ListText readListText(const QString& path, const QString& kind)
{
    const QString shownPath = quoted(QDir::toNativeSeparators(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return { {},
            QStringLiteral("Cannot read the %1 file %2: %3").arg(kind, shownPath, file.errorString()) };
    // Read one byte past the limit: pipes and devices report no size beforehand.
    const QByteArray bytes = file.read(maxListBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return { {},
            QStringLiteral("Cannot read the %1 file %2: %3").arg(kind, shownPath, file.errorString()) };
    if (bytes.size() > maxListBytes)
        return { {},
            QStringLiteral("%1 is not an %2 file: it is larger than %3 MiB.")
                .arg(shownPath, kind)
                .arg(maxListBytes / (1024 * 1024)) };
    if (bytes.contains('\0'))
        return { {}, QStringLiteral("%1 is not an %2 file: it is not text.").arg(shownPath, kind) };
    return { decoded(bytes), {} };
}
