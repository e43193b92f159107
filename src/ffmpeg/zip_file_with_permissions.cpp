/*
 * Copies members out of a zip archive with libzip. copyTo and extract both lead to writeFile,
 * which finds the member, checks its stored mode, streams the content into a temporary file and
 * renames that over the target. Failures go through fail, which keeps the message in error_ and
 * returns false for the caller to pass on. With no archive open, namelist is empty, so writeFile
 * stops at the missing member before it hands libzip a null archive.
 */
#include "zip_file_with_permissions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

constexpr zip_uint64_t copyChunk = 64 * 1024;
// Masks for a Unix mode: 0100755 & 0170000 leaves 0100000, a regular file.
constexpr zip_uint32_t fileTypeBits = 0170000;
constexpr zip_uint32_t regularFile = 0100000;
// What an installed program needs and no more: nothing set-user-ID, nothing others may change.
constexpr zip_uint32_t allowedPermissionBits = 0755;
constexpr zip_uint32_t newFileMode = 0644;

// Replaces whatever is at the target, a link included, without following it.
bool replaceFile(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
               reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
               MOVEFILE_REPLACE_EXISTING)
        != 0;
#else
    // rename swaps the name in one step, but only within one file system, so both paths have to be
    // on the same one.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// Collects the Qt flags of each bit that is set: 0644 gives read and write for the owner, read for
// group and others.
QFileDevice::Permissions permissionsOf(zip_uint32_t mode)
{
    QFileDevice::Permissions permissions;
    // On Unix the owner and the user flags are the same bits; set both so Qt agrees.
    const std::pair<zip_uint32_t, QFileDevice::Permissions> bits[] = {
        { 0400, QFileDevice::ReadOwner | QFileDevice::ReadUser },
        { 0200, QFileDevice::WriteOwner | QFileDevice::WriteUser },
        { 0100, QFileDevice::ExeOwner | QFileDevice::ExeUser },
        { 0040, QFileDevice::ReadGroup },
        { 0020, QFileDevice::WriteGroup },
        { 0010, QFileDevice::ExeGroup },
        { 0004, QFileDevice::ReadOther },
        { 0002, QFileDevice::WriteOther },
        { 0001, QFileDevice::ExeOther },
    };
    for (const auto& [bit, flags] : bits)
        if (mode & bit)
            permissions |= flags;
    return permissions;
}

} // namespace

ZipFileWithPermissions::ZipFileWithPermissions(const QString& path)
    : path_(path)
{
    int error = 0;
    zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip_) {
        zip_error_t details;
        // There is no archive handle to ask for a message, so it is built from the bare code. The
        // text may belong to details, so it is copied into error_ before zip_error_fini releases
        // it.
        zip_error_init_with_code(&details, error);
        error_
            = QStringLiteral("%1 is not a readable zip archive: %2").arg(path, zip_error_strerror(&details));
        zip_error_fini(&details);
    }
}

ZipFileWithPermissions::~ZipFileWithPermissions()
{
    close();
}

void ZipFileWithPermissions::close()
{
    if (zip_)
        zip_discard(zip_);
    // Cleared so that the destructor, which calls close again, does not free the archive twice.
    zip_ = nullptr;
}

bool ZipFileWithPermissions::fail(const QString& message)
{
    error_ = message;
    return false;
}

QStringList ZipFileWithPermissions::namelist() const
{
    QStringList names;
    if (!zip_)
        return names;
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    // Entry i lands at position i, with none skipped; indexOf relies on this to use a list
    // position as libzip's index.
    for (zip_int64_t i = 0; i < count; ++i)
        names << QString::fromUtf8(zip_get_name(zip_, zip_uint64_t(i), ZIP_FL_ENC_GUESS));
    return names;
}

zip_int64_t ZipFileWithPermissions::indexOf(const QString& member)
{
    // Of two members with one name the later wins, as it would when extracting them all.
    return namelist().lastIndexOf(member);
}

bool ZipFileWithPermissions::storedMode(zip_int64_t index, zip_uint32_t& mode)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip_, zip_uint64_t(index), 0, &system, &attributes) != 0)
        return fail(
            QStringLiteral("cannot read the attributes of %1 in %2").arg(namelist().at(index), path_));
    // The Unix mode is the upper half: 0x81ED0000 gives 0x81ED, which is 0100755. An archive
    // without Unix modes gives 0 here.
    mode = attributes >> 16;
    return true;
}

bool ZipFileWithPermissions::writeMember(zip_int64_t index, QFileDevice& out)
{
    // Closes the member on each way out of the function, the error returns included.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(
        zip_fopen_index(zip_, zip_uint64_t(index), 0), &zip_fclose);
    if (!in)
        return fail(QStringLiteral("cannot read %1 from %2: %3")
                        .arg(namelist().at(index), path_, zip_strerror(zip_)));
    QByteArray buffer(copyChunk, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t got = zip_fread(in.get(), buffer.data(), copyChunk);
        if (got < 0)
            return fail(QStringLiteral("cannot read %1 from %2: %3")
                            .arg(namelist().at(index), path_, zip_file_strerror(in.get())));
        // Zero is the end of the member; errors are negative and were handled above.
        if (got == 0)
            break;
        if (out.write(buffer.constData(), got) != got)
            return fail(QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString()));
    }
    // QFileDevice buffers writes, so a full disk may show only now, and it has to show before the
    // rename.
    if (!out.flush())
        return fail(QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString()));
    return true;
}

bool ZipFileWithPermissions::writeFile(const QString& member, const QString& file, bool withStoredMode)
{
    const zip_int64_t index = indexOf(member);
    if (index < 0)
        return fail(QStringLiteral("%1 holds no member %2").arg(path_, member));
    zip_uint32_t mode = 0;
    if (!storedMode(index, mode))
        return false;
    // Zip tools store a link as a member holding the link's target; written out as it is, the
    // link would become a program of that text.
    const zip_uint32_t type = mode & fileTypeBits;
    // Type 0 passes, as a member may carry no Unix type at all. A symbolic link, 0120777, has type
    // 0120000 and is refused.
    if (type != 0 && type != regularFile)
        return fail(QStringLiteral("refused to extract %1 from %2: it is a link or a special file, "
                                   "not a regular file")
                        .arg(member, path_));

    // Written beside the target and renamed over it at the end, so a failure never leaves half
    // a program where a whole one was, and a link at the target is replaced, not written through.
    const QFileInfo target(file);
    // Until auto-removal is switched off below, each early return deletes this temporary file.
    QTemporaryFile out(target.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!out.open())
        return fail(QStringLiteral("cannot write %1: %2").arg(file, out.errorString()));
    if (!writeMember(index, out))
        return false;
    // A stored 0104775 becomes 0755, while a mode of 0, meaning none was stored, falls back to
    // 0644.
    const zip_uint32_t permissions = withStoredMode && mode != 0 ? mode & allowedPermissionBits : newFileMode;
    // Set before the rename, so the target never appears under its final name with the wrong
    // permissions.
    if (!out.setPermissions(permissionsOf(permissions)))
        return fail(QStringLiteral("cannot set the permissions of %1").arg(file));
    out.close();
    if (!replaceFile(out.fileName(), file))
        return fail(
            QStringLiteral("cannot write %1: %2").arg(file, QString::fromLocal8Bit(std::strerror(errno))));
    // The temporary name has become the target, so there is nothing left to remove.
    out.setAutoRemove(false);
    return true;
}

bool ZipFileWithPermissions::copyTo(const QString& member, const QString& file)
{
    return writeFile(member, file, false);
}

bool ZipFileWithPermissions::extract(const QString& member, const QString& folder)
{
    // Checked before mkpath, so a refused name creates no folders either.
    if (!staysInside(member))
        return fail(QStringLiteral("refused to extract %1 from %2: the name leads out of the folder")
                        .arg(member, path_));
    const QString target = QDir(folder).filePath(member);
    // A member such as "bin/tool" needs folder/bin to exist before the temporary file can be made
    // in it.
    if (!QDir().mkpath(QFileInfo(target).path()))
        return fail(QStringLiteral("cannot create the folder %1").arg(QFileInfo(target).path()));
    return writeFile(member, target, true);
}

bool ZipFileWithPermissions::staysInside(const QString& member)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (member.isEmpty() || member.startsWith('/') || member.startsWith('\\')
        || drive.match(member).hasMatch())
        return false;
    // Both slashes separate parts, since Windows accepts either. Only a whole part of ".." counts:
    // "a/../b" and "a\..\b" are refused, "a..b" passes.
    const QStringList parts = member.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    return !parts.contains(QStringLiteral(".."));
}
