/*
 * Cleans clip names into file names and builds the key they are compared by. Cleaning works on
 * what is left once the media extension is gone, so "CON.wav" is judged as "CON". Each later check
 * sees the result of the one before it, and an empty result tells the caller that the name cannot
 * be used.
 */
#include "clip_file_name.h"

#include <QStringList>

namespace {

bool refusedInFileNames(QChar c)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    // 0x7f to 0x9f are DEL and the C1 control characters.
    const ushort code = c.unicode();
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || refused.contains(c);
}

// Windows opens the device for these names, with any extension ("CON.wav" too).
bool isDeviceName(const QString& name)
{
    static const QStringList devices { "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "COM5",
        "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8",
        "LPT9" };
    // Only the part before the first dot counts: "con.tar.gz" gives "con", and "CON .txt" is
    // trimmed to "CON".
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    return devices.contains(stem, Qt::CaseInsensitive);
}

bool onlyDotsAndSpaces(const QString& name)
{
    for (const QChar c : name)
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            return false;
    // An empty name gets here too and counts as unusable.
    return true;
}

} // namespace

QString withoutMediaExtension(const QString& name)
{
    static const QStringList media { "3gp", "ari", "aif", "aifc", "aiff", "arw", "avi", "braw", "bwf", "cine",
        "crm", "cr2", "dng", "dpx", "dv", "exr", "flac", "m2t", "m2ts", "m4a", "m4v", "mkv", "mov", "mp3",
        "mp4", "mpeg", "mpg", "mts", "mxf", "r3d", "rmf", "ts", "vob", "wav", "wave", "webm", "wmv" };
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // -1 means no dot and 0 a leading one, so ".mov" is returned whole.
    if (dot <= 0 || !media.contains(name.mid(dot + 1), Qt::CaseInsensitive))
        return name;
    return name.left(dot);
}

QString cleanClipFileName(const QString& name)
{
    QString clean = withoutMediaExtension(name);
    for (QChar& c : clean)
        if (refusedInFileNames(c))
            c = QLatin1Char('_');
    if (onlyDotsAndSpaces(clean))
        return {};
    if (isDeviceName(clean))
        clean.prepend(QLatin1Char('_'));
    return clean;
}

QString fileNameKey(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}
