/*
 * Supplies both sides of a checksum comparison, the published digest and one computed while
 * copying; comparing them is left to the caller.
 */
#include "sha256_check.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

QByteArray digestInChecksumFile(const QByteArray& text)
{
    // The lookarounds reject longer runs: 128 hex digits give no match, not their first 64.
    static const QRegularExpression digest(QStringLiteral("(?<![0-9A-Fa-f])[0-9A-Fa-f]{64}(?![0-9A-Fa-f])"));
    const QRegularExpressionMatch match = digest.match(QString::fromLatin1(text));
    // Lower case matches what toHex gives, so both digests compare byte for byte.
    return match.hasMatch() ? match.captured().toLower().toLatin1() : QByteArray();
}

QUrl checksumAddress(const QUrl& archive)
{
    QUrl checksum = archive;
    checksum.setPath(archive.path() + QStringLiteral(".sha256"));
    return checksum;
}

Expected<QByteArray, QString> copyWithSha256(const QString& path, const QString& copy)
{
    QFile from(path);
    QFile to(copy);
    if (!from.open(QIODevice::ReadOnly))
        return Unexpected(from.errorString());
    if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Unexpected(to.errorString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    constexpr qint64 chunkSize = 1024 * 1024;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(chunkSize);
        // Not at the end yet nothing read means a failed read; going on could loop forever.
        if (chunk.isEmpty())
            return Unexpected(from.errorString());
        if (to.write(chunk) != chunk.size())
            return Unexpected(to.errorString());
        hash.addData(chunk);
    }
    // QFile buffers writes, so a full disk may show only here.
    if (!to.flush())
        return Unexpected(to.errorString());
    return hash.result().toHex();
}
