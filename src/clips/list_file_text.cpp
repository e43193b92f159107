/*
 * Reads a whole clip list file into text, or gives the reason it could not. readListFileText
 * gathers the bytes under the size limit, refuses any with a zero byte and passes the rest to
 * decode. One malformed UTF-8 sequence makes decode read the whole text as Windows-1252 and note
 * the line.
 */
#include "list_file_text.h"

#include <QFile>
#include <QTextCodec>

namespace {

// Offset of the first byte that starts no well-formed UTF-8 sequence (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF), or -1 when every byte is well placed.
int firstInvalidUtf8(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int size = bytes.size();
    for (int i = 0; i < size;) {
        const unsigned char lead = b[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        // The lead byte narrows just the second byte's range: E0 80 80 is overlong and fails
        // because after E0 the second byte starts at A0.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : low;
            high = lead == 0xED ? 0x9F : high;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : low;
            high = lead == 0xF4 ? 0x8F : high;
        } else {
            return i;
        }
        // The length is tested first, so the second byte is not read past the end; a sequence cut
        // off there is invalid at its lead.
        if (size - i < length || b[i + 1] < low || b[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k)
            if (b[i + k] < 0x80 || b[i + k] > 0xBF)
                return i;
        i += length;
    }
    return -1;
}

// 1-based line of a byte offset, counting line ends as the tab-separated reader does.
int lineOf(const QByteArray& bytes, int offset)
{
    int line = 1;
    // A CR before an LF is passed over and the LF counted, so CR LF is one line end.
    for (int i = 0; i < offset; ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && !(i + 1 < bytes.size() && bytes[i + 1] == '\n')))
            ++line;
    return line;
}

void decode(QByteArray bytes, ListFileText& result)
{
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    // Removing the mark leaves the line number right, as it holds no line end.
    if (bytes.startsWith(utf8Mark))
        bytes.remove(0, utf8Mark.size());
    const int invalid = firstInvalidUtf8(bytes);
    if (invalid < 0) {
        result.text = QString::fromUtf8(bytes);
        return;
    }
    result.windows1252Line = lineOf(bytes, invalid);
    result.text = QTextCodec::codecForName("Windows-1252")->toUnicode(bytes);
}

} // namespace

Expected<ListFileText, ListFileProblem> readListFileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Unexpected(ListFileProblem { ListFileProblem::Kind::Unreadable, file.errorString() });
    const Unexpected<ListFileProblem> tooLarge(ListFileProblem { ListFileProblem::Kind::TooLarge, {} });
    if (file.size() > maxListFileBytes)
        return tooLarge;
    // Read in pieces up to the limit: devices and pipes tell no size, and a file may grow.
    QByteArray bytes;
    // The size was checked against the limit above, so it fits an int.
    bytes.reserve(int(file.size()));
    char piece[64 * 1024];
    for (;;) {
        const qint64 got = file.read(piece, sizeof piece);
        if (got < 0)
            return Unexpected(ListFileProblem { ListFileProblem::Kind::Unreadable, file.errorString() });
        if (got == 0)
            break;
        // Tested before appending, so the buffer does not grow past the limit.
        if (bytes.size() + got > maxListFileBytes)
            return tooLarge;
        bytes.append(piece, int(got));
    }
    // UTF-16 text with plain Latin letters has zero bytes and is refused here.
    if (bytes.contains('\0'))
        return Unexpected(ListFileProblem { ListFileProblem::Kind::NotText, {} });
    ListFileText result;
    decode(std::move(bytes), result);
    return result;
}

QString ListFileProblem::message(const QString& listKind, const QString& shownPath) const
{
    const QString quotedPath = QStringLiteral("\"%1\"").arg(shownPath);
    switch (kind) {
    case Kind::Unreadable:
        return QStringLiteral("Cannot read the %1 file %2: %3").arg(listKind, quotedPath, systemReason);
    case Kind::TooLarge:
        return QStringLiteral(
            "The %1 file %2 is larger than %3 MiB, more than any clip list; it was not read.")
            .arg(listKind, quotedPath)
            .arg(maxListFileBytes / (1024 * 1024));
    case Kind::NotText:
        // Leaves the switch for the return below it.
        break;
    }
    return QStringLiteral("%1 is not an %2 file: it is not text.").arg(quotedPath, listKind);
}
