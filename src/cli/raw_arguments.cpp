/*
 * Finds the first argument that changes when decoded as a file name and encoded back, and builds
 * the refusal text with its bytes made printable.
 */
#include "raw_arguments.h"

#include <QFile>
#include <QTextCodec>

namespace {

QString shown(const QByteArray& bytes)
{
    QString text;
    for (const char byte : bytes) {
        // Where char is signed, byte 0xe9 would be -23; the cast makes it 233, which prints as
        // \xe9.
        const auto code = static_cast<unsigned char>(byte);
        text += code >= 0x20 && code < 0x7f ? QString(QLatin1Char(byte))
                                            : QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
    }
    return text;
}

} // namespace

QString unreadableArgument(int argc, const char* const argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        if (QFile::encodeName(QFile::decodeName(bytes)) == bytes)
            continue;
        return QStringLiteral("the argument \"%1\" is not text in the system's encoding (%2), so it cannot "
                              "name a file unchanged; rename the file or folder, or run in a locale of that "
                              "encoding")
            .arg(shown(bytes), QString::fromLatin1(QTextCodec::codecForLocale()->name()));
    }
    return {};
}
