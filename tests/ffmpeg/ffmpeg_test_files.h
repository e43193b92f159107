#pragma once
// Files the FFmpeg tests make: zip archives (with libzip, members with Unix modes), 7-Zip
// archives (with Debian's 7za), checksum files and small programs that stand in for FFmpeg.

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

struct ZipMember {
    QString name;
    QByteArray content;
    unsigned mode = 0; // stored in the upper 16 bits of the external attributes; 0 stores none
};
Q_DECLARE_METATYPE(ZipMember)

// Writes a zip archive; fails the running test when it cannot.
void writeZip(const QString& path, const QList<ZipMember>& members);
// Packs the files (relative name, content) into a 7-Zip archive with /usr/bin/7za.
void write7z(const QString& path, const QList<ZipMember>& files);
QByteArray sha256Hex(const QByteArray& bytes);

struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
};
// A fresh self-signed certificate and its key, made with the openssl program, for the hosts
// named like "IP:127.0.0.1" or "DNS:example.org"; fails the running test when it cannot.
TestCertificate makeCertificate(const QString& folder, const QString& subjectAltName);
// The file's bytes, or "<missing>".
QByteArray contentOf(const QString& path);

// What a working FFmpeg prints without arguments: its banner on standard error.
const QByteArray workingProgram
    = "echo 'ffmpeg version 6.1 Copyright (c) the FFmpeg developers' >&2\nexit 1\n";
