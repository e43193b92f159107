#pragma once
// SHA-256 checks of downloaded archives against the checksum files their publishers serve.

#include <QByteArray>
#include <QString>

// The digest a checksum file names, in lower-case hex: the first run of exactly 64 hex
// digits, which covers "<digest>", "<digest>  <name>" and "SHA256 (<name>) = <digest>".
// Empty when there is none.
QByteArray digestInChecksumFile(const QByteArray& text);

// The file's SHA-256 in lower-case hex, or empty (with error set) when it cannot be read.
QByteArray fileSha256(const QString& path, QString& error);
