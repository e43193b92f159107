#include "sha256_check.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

QByteArray digestInChecksumFile(const QByteArray& text)
{
    static const QRegularExpression digest(QStringLiteral("(?<![0-9A-Fa-f])[0-9A-Fa-f]{64}(?![0-9A-Fa-f])"));
    const QRegularExpressionMatch match = digest.match(QString::fromLatin1(text));
    return match.hasMatch() ? match.captured().toLower().toLatin1() : QByteArray();
}

QByteArray fileSha256(const QString& path, QString& error)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        error = file.errorString();
        return {};
    }
    return hash.result().toHex();
}
