/*
 * Makes zip and 7-Zip archives, SHA-256 texts and throwaway certificates for tests. Zip archives
 * are built in-process through libzip, while the other archives and the certificates come from
 * external programs given 60 seconds each. A failed QVERIFY or QCOMPARE marks the test as failed
 * but returns from the helper alone, so the caller carries on and has to check whatever it relies
 * on.
 */
#include "ffmpeg_test_files.h"

#include "test_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

void writeZip(const QString& path, const QList<ZipMember>& members)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY2(zip, "cannot create the zip archive");
    for (const ZipMember& member : members) {
        // libzip reads the buffer at zip_close; the list outlives that.
        zip_source_t* source = zip_source_buffer(zip, member.content.constData(), member.content.size(), 0);
        const zip_int64_t index
            = zip_file_add(zip, member.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        QVERIFY2(index >= 0, zip_strerror(zip));
        // The Unix mode belongs in the upper half of the 32-bit attributes: 0755 (0x1ED) becomes
        // 0x01ED0000.
        QCOMPARE(
            zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, member.mode << 16),
            0);
    }
    QVERIFY2(zip_close(zip) == 0, zip_strerror(zip));
}

void write7z(const QString& path, const QList<ZipMember>& files)
{
    QTemporaryDir tree;
    for (const ZipMember& file : files) {
        QVERIFY(QDir().mkpath(QFileInfo(tree.filePath(file.name)).path()));
        writeFile(tree.filePath(file.name), file.content);
    }
    QProcess sevenZip;
    sevenZip.setWorkingDirectory(tree.path());
    // Packing "." from inside the tree keeps member names relative. The path has to be absolute,
    // or the archive would land in the temporary tree and vanish with it.
    sevenZip.start(QStringLiteral("/usr/bin/7za"), { QStringLiteral("a"), path, QStringLiteral(".") });
    QVERIFY(sevenZip.waitForFinished(60000));
    QCOMPARE(sevenZip.exitCode(), 0);
}

QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

TestCertificate makeCertificate(const QString& folder, const QString& subjectAltName)
{
    const QString key = QDir(folder).filePath(QStringLiteral("key.pem"));
    const QString certificate = QDir(folder).filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
        { "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
            "-subj", "/CN=Pulsewright test", "-addext", "subjectAltName=" + subjectAltName, "-keyout", key,
            "-out", certificate });
    // QVERIFY expands to a bare return, which a function with a result can't contain, hence the
    // void lambda.
    [&] {
        QVERIFY(openssl.waitForFinished(60000));
        QVERIFY2(openssl.exitCode() == 0, openssl.readAllStandardError().constData());
    }();
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(certificate);
    // With no certificate read, value(0) yields a null one instead of failing on an index.
    return { certificates.value(0), QSslKey(contentOf(key), QSsl::Ec) };
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
