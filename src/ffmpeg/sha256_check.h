#pragma once
// SHA-256 checks of downloaded archives against the checksum files their publishers serve.

#include "timecode/expected.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// Where the checksum of the archive at that address is served: the address plus ".sha256".
// The address is the one the archive came from after redirects, as a "latest" address may
// lead to another build by the time the checksum is asked for.
QUrl checksumAddress(const QUrl& archive);

// The digest a checksum file names, in lower-case hex: the first run of exactly 64 hex
// digits, which covers "<digest>", "<digest>  <name>" and "SHA256 (<name>) = <digest>".
// Empty when there is none.
QByteArray digestInChecksumFile(const QByteArray& text);

// Copies the file to `copy` (replacing it) and returns the SHA-256 of exactly the bytes copied,
// in lower-case hex; the reason when either file fails. A copy in a folder nobody else can
// write to is then extracted as it was checked: the downloaded file may be swapped after the
// check, the copy cannot.
Expected<QByteArray, QString> copyWithSha256(const QString& path, const QString& copy);
