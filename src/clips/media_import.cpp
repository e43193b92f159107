#include "media_import.h"

#include "base/feedback.h"
#include "base/std_text.h"
#include "clip_entry.h"
#include "entry_messages.h"
#include "prefs/prefs.h"
#include "timecode/frame_rate.h"

#include <QFileInfo>

namespace {

const QString sameRate = QStringLiteral("same");

void fillOnce(QString& value, const QString& found)
{
    if (value.isEmpty())
        value = found;
}

// Whether the values give a clip, or what the file lacks. MediaInfo opens any file at all, so
// a file that gives none of the three is no media file.
Expected<void, QString> complete(const MediaValues& values)
{
    if (values.start.isEmpty() && values.duration.isEmpty() && values.frameRate.isEmpty())
        return Unexpected(QStringLiteral("not a media file"));
    QStringList lacks;
    if (values.start.isEmpty())
        lacks << QStringLiteral("no timecode track");
    if (values.duration.isEmpty())
        lacks << QStringLiteral("no duration");
    if (values.frameRate.isEmpty())
        lacks << QStringLiteral("no frame rate");
    if (!lacks.isEmpty())
        return Unexpected(lacks.join(QStringLiteral(", ")));
    return {};
}

// MediaInfo's "50.000" as a person writes it: "50".
QString shownRate(const QString& frameRate)
{
    bool number = false;
    const double rate = frameRate.toDouble(&number);
    return number ? QString::number(rate) : frameRate;
}

// Above the fastest rate no LTC word or VITC line can carry a frame, not even in pairs.
Expected<void, QString> carried(const QString& frameRate)
{
    bool number = false;
    const double fps = frameRate.toDouble(&number);
    if (!number || !frame_rates::fasterThanAll(fps))
        return {};
    return Unexpected(QStringLiteral("%1 fps, faster than LTC and VITC can carry (at most %2 fps)")
                          .arg(shownRate(frameRate), toQt(frame_rates::fastest().label)));
}

// The values of a file that gives a clip, or why it gives none.
Expected<MediaValues, QString> clipValues(const QString& path, bool sameRate)
{
    const Expected<QVector<MediaTrack>, QString> tracks = analyseMedia(path);
    if (!tracks)
        return Unexpected(tracks.error());
    const MediaValues values = gatherMediaValues(*tracks, sameRate);
    for (const Expected<void, QString>& usable : { complete(values), carried(values.frameRate) })
        if (!usable)
            return Unexpected(usable.error());
    return values;
}

} // namespace

MediaValues gatherMediaValues(const QVector<MediaTrack>& tracks, bool sameRate)
{
    MediaValues values;
    if (sameRate)
        values.frameRate = ::sameRate;
    QString videoStart;
    bool firstVideo = true;
    for (const MediaTrack& track : tracks) {
        if (track.kind.contains(QLatin1String("Other")))
            fillOnce(values.start, track.timeCodeFirstFrame);
        if (track.kind == QLatin1String("General")) {
            fillOnce(values.duration, track.durationTimecode);
            fillOnce(values.frameRate, track.frameRate);
        }
        if (track.kind == QLatin1String("Video")) {
            fillOnce(values.dropFrame, track.dropFrame);
            if (firstVideo)
                videoStart = track.timeCodeFirstFrame;
            firstVideo = false;
        }
    }
    fillOnce(values.start, videoStart);
    return values;
}

QString normaliseMediaRate(const QString& frameRate, const QString& dropFrame)
{
    bool number = false;
    const double fps = frameRate.toDouble(&number);
    if (!number)
        return frameRate;
    // The flag only says how a rate counts that can count both ways; 25 with "Yes" is 25.
    const FrameRate* rate = dropFrame == QLatin1String("Yes") ? frame_rates::nearest(fps, true) : nullptr;
    if (!rate)
        rate = frame_rates::nearest(fps, false);
    return rate ? toQt(rate->value) : frameRate;
}

ImportReport import_media(const QStringList& paths, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    if (paths.isEmpty())
        return {};
    prefs.setText(SettingKey::lastloc, QFileInfo(paths.first()).absolutePath());
    feedback.info_status(QStringLiteral("Analyzing %1 clip(s)").arg(paths.size()));

    int added = 0;
    QStringList skipped;
    QStringList otherRates;
    {
        ClipEntry::ClipBatch batch(entry);
        for (const QString& path : paths) {
            const bool same = entry.rate() == sameRate;
            const Expected<MediaValues, QString> found = clipValues(path, same);
            if (!found) {
                // Told once, with the reason, in the message after the files.
                skipped << QStringLiteral("Skipped %1: %2").arg(path, found.error());
                continue;
            }
            const MediaValues& values = *found;
            const QString rate
                = same ? values.frameRate : normaliseMediaRate(values.frameRate, values.dropFrame);
            feedback.info_status(QStringLiteral("Adding: ") + path);
            if (frame_rates::find(toStd(rate)))
                entry.selectRate(rate);
            else if (!same)
                // Its frame digits are read at the selected rate, so the user must know.
                otherRates << QStringLiteral("%1 is %2 fps; its clip is made at %3")
                                  .arg(path, shownRate(values.frameRate), entry.rate());
            entry.putText(ClipEntry::Field::In, values.start);
            // Told as they happen, beside the file's "Adding" status.
            tellEntry(entryMessages(entry.set_tc_duration(values.duration)), feedback);
            const Expected<AddedClip, QString> clip = entry.add_clip();
            tellEntry(entryMessages(clip), feedback);
            if (clip)
                ++added;
        }
    }
    feedback.info_status(added == 0 ? QStringLiteral("No clip loaded")
            : added == 1            ? QStringLiteral("1 clip loaded")
                                    : QStringLiteral("%1 clips loaded").arg(added));
    ImportReport report;
    report.added = added;
    if (!otherRates.isEmpty())
        report.messages.append({ otherRates.join(QLatin1Char('\n')), Feedback::notice() });
    if (!skipped.isEmpty())
        report.messages.append({ skipped.join(QLatin1Char('\n')), QStringLiteral("Warning") });
    return report;
}
