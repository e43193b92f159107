#pragma once
// A zip archive reader that restores the Unix permissions stored in the archive. Zip tools on
// Unix keep a member's mode in the upper 16 bits of its external attributes; without it an
// extracted program would not be executable.

#include <QString>
#include <QStringList>

#include <zip.h>

class QSaveFile;

class ZipFileWithPermissions {
public:
    // Opens the archive for reading; see isOpen and errorString.
    explicit ZipFileWithPermissions(const QString& path);
    ~ZipFileWithPermissions();
    ZipFileWithPermissions(const ZipFileWithPermissions&) = delete;
    ZipFileWithPermissions& operator=(const ZipFileWithPermissions&) = delete;

    bool isOpen() const { return zip_ != nullptr; }
    QString errorString() const { return error_; }

    // Member names in the archive's order.
    QStringList namelist() const;
    // Writes the member's content to the file, replacing it; no permissions are set.
    bool copyTo(const QString& member, const QString& file);
    // Writes folder/member, with the member's stored mode when it has one (the permission bits
    // only). Refuses a member whose name would lead out of the folder.
    bool extract(const QString& member, const QString& folder);
    void close();

    // A relative name without ".." parts or a drive, which stays inside any folder it is put in.
    static bool staysInside(const QString& member);

private:
    zip_int64_t indexOf(const QString& member);
    bool writeMember(zip_int64_t index, QSaveFile& out);
    bool fail(const QString& message);

    zip_t* zip_ = nullptr;
    QString path_;
    QString error_;
};
