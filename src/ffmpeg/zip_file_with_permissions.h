#pragma once
// A zip archive reader that restores the Unix permissions stored in the archive. Zip tools on
// Unix keep a member's mode in the upper 16 bits of its external attributes; without it an
// extracted program would not be executable.

#include <QString>
#include <QStringList>

#include <zip.h>

class QFileDevice;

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
    // Writes the member's content to the file, replacing it (a link there is replaced, never
    // followed); the file gets the mode of a new file, 0644. Only regular files are written:
    // a link or a device in an archive is refused.
    bool copyTo(const QString& member, const QString& file);
    // As copyTo, to folder/member, with the member's stored mode when it has one (at most
    // 0755: nothing set-user-ID, nothing writable by others). Refuses a member whose name
    // would lead out of the folder.
    bool extract(const QString& member, const QString& folder);
    void close();

    // A relative name without ".." parts or a drive, which stays inside any folder it is put in.
    static bool staysInside(const QString& member);

private:
    zip_int64_t indexOf(const QString& member);
    bool storedMode(zip_int64_t index, zip_uint32_t& mode);
    bool writeMember(zip_int64_t index, QFileDevice& out);
    bool writeFile(const QString& member, const QString& file, bool withStoredMode);
    bool fail(const QString& message);

    zip_t* zip_ = nullptr;
    QString path_;
    QString error_;
};
