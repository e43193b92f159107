/*
 * Decides whether an output file can be kept, by comparing it with a small record written when it
 * was made. outputDigest reduces the inputs to a hash before rendering; after the render
 * recordOutput stores that hash with the file's identity. On a later run outputIsCurrent accepts
 * the file only if both its identity and the newly computed digest match the record.
 */
#include "output_record.h"

#include "base/atomic_output.h"
#include "base/std_text.h"
#include "prefs/prefs.h"
#include "pulsewright_version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace {

// The extension stays in the name, so take1.wav and take1.mov have separate records:
// ".take1.wav.pw-made" and ".take1.mov.pw-made".
QString recordPath(const QString& output)
{
    const QFileInfo file(output);
    return file.dir().filePath("." + file.fileName() + ".pw-made");
}

// The identity of the file now at `path`: size, modification time in nanoseconds, inode.
QJsonObject identityOf(const QString& path)
{
    // stat follows symbolic links, so the identity is that of the file linked to. The empty object
    // for a missing or non-regular file is what both callers test.
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    // Text: JSON numbers are doubles, too short for nanoseconds.
    return { { "size", QString::number(qint64(status.st_size)) },
        { "mtime_ns", QString::number(qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec) },
        { "inode", QString::number(quint64(status.st_ino)) } };
}

using Key = SettingKey;
// The order of these keys is part of the hashed text: adding, removing or moving one makes
// existing records out of date.
const Key wavTexts[] = { Key::volume };
const Key wavFlags[] = { Key::lowpass };
const Key movTexts[] = { Key::Hsize, Key::Vsize, Key::vitcHeight, Key::codec, Key::FFmpeg };
const Key movFlags[] = { Key::UB, Key::BITC, Key::addLTCtoVITC };

} // namespace

QString outputKindName(OutputKind kind)
{
    return kind == OutputKind::Wav ? QStringLiteral("wav") : QStringLiteral("mov");
}

QString outputDigest(OutputKind kind, const ClipList& clips, const Prefs& prefs)
{
    QStringList lines { QStringLiteral("pulsewright ") + toQt(pulsewright::version), outputKindName(kind) };
    for (const Ltc_clip& clip : clips)
        lines << QStringList { "clip", clip.tcin, clip.dur, clip.sys, clip.ub, clip.barename }.join('\t');
    const auto addSettings = [&](const auto& texts, const auto& flags) {
        for (const Key key : texts)
            lines << settings_schema::row(key).name + '=' + prefs.text(key);
        for (const Key key : flags)
            lines << settings_schema::row(key).name + (prefs.flag(key) ? "=true" : "=false");
    };
    if (kind == OutputKind::Mov)
        addSettings(movTexts, movFlags);
    // Changing `volume` thus alters a movie's digest only when addLTCtoVITC is on, but a wav's in
    // either case.
    if (kind == OutputKind::Wav || prefs.flag(SettingKey::addLTCtoVITC))
        addSettings(wavTexts, wavFlags);
    return QStringLiteral("sha256:")
        + QString::fromLatin1(
            QCryptographicHash::hash(lines.join('\n').toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool outputIsCurrent(const QString& output, const QString& digest)
{
    const QJsonObject identity = identityOf(output);
    if (identity.isEmpty())
        return false;
    QFile file(recordPath(output));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A damaged or cut-off record parses to an empty object, whose missing fields differ from the
    // identity, so the output is made again.
    const QJsonObject record = QJsonDocument::fromJson(file.read(4096)).object();
    for (auto field = identity.begin(); field != identity.end(); ++field)
        if (record.value(field.key()) != field.value())
            return false;
    return record.value("digest").toString() == digest;
}

bool recordOutput(const QString& output, const QString& digest)
{
    // Call this once the output is in its final place: any later write or replacement changes the
    // identity.
    QJsonObject record = identityOf(output);
    if (record.isEmpty())
        return false;
    record.insert("digest", digest);
    const QByteArray bytes = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    AtomicOutput target(recordPath(output));
    if (!target.create())
        return false;
    {
        // The inner scope closes the file, flushing its buffer, before commit.
        QFile file(target.temporaryPath());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return target.commit().has_value();
}
