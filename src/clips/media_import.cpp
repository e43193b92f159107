#include "media_import.h"

#include "clip_entry.h"
#include "feedback.h"
#include "prefs/prefs.h"

#include <QFileInfo>
#include <cstdio>

namespace {

const QString sameRate = QStringLiteral("same");

void printLine(const QString& line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

void fillOnce(QString& value, const QString& found)
{
    if (value.isEmpty())
        value = found;
}

// The rates the rate operations select; every other text leaves the selection alone.
bool isSelectableRate(const QString& rate)
{
    static const QStringList rates { "25", "23.976", "29.97", "29.97d", "24", "30" };
    return rates.contains(rate);
}

bool usable(const MediaValues& values)
{
    return !values.start.isEmpty() && !values.duration.isEmpty() && !values.frameRate.isEmpty();
}

} // namespace

MediaValues gatherMediaValues(const QVector<MediaTrack>& tracks, bool sameRate)
{
    MediaValues values;
    if (sameRate)
        values.frameRate = ::sameRate;
    for (const MediaTrack& track : tracks) {
        if (!track.modifiedLocal.isEmpty())
            printLine(track.modifiedLocal);
        if (track.kind.contains(QLatin1String("Other")))
            fillOnce(values.start, track.timeCodeFirstFrame);
        if (track.kind == QLatin1String("General")) {
            fillOnce(values.duration, track.durationTimecode);
            fillOnce(values.frameRate, track.frameRate);
        }
        if (track.kind == QLatin1String("Video"))
            fillOnce(values.dropFrame, track.dropFrame);
    }
    return values;
}

QString normaliseMediaRate(const QString& frameRate, const QString& dropFrame)
{
    QString rate = frameRate;
    if (rate.contains(QLatin1String("23.97")))
        rate = QStringLiteral("23.976");
    if (rate.contains(QLatin1String("24")))
        rate = QStringLiteral("24");
    if (rate.contains(QLatin1String("25")))
        rate = QStringLiteral("25");
    if (rate.contains(QLatin1String("29.970")))
        rate = dropFrame == QLatin1String("Yes") ? QStringLiteral("29.97d") : QStringLiteral("29.97");
    if (rate.contains(QLatin1String("30")))
        rate = QStringLiteral("30");
    return rate;
}

int import_media(const QStringList& paths, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    if (paths.isEmpty())
        return 0;
    prefs.setText(QStringLiteral("lastloc"), QFileInfo(paths.first()).absolutePath());
    feedback.info_status(QStringLiteral("Analyzing %1 clip(s)").arg(paths.size()));

    int added = 0;
    {
        ClipEntry::ClipBatch batch(entry);
        for (const QString& path : paths) {
            const bool same = entry.rate() == sameRate;
            const auto tracks = analyseMedia(path);
            const MediaValues values = tracks ? gatherMediaValues(*tracks, same) : MediaValues {};
            if (!usable(values)) {
                feedback.info_status(QStringLiteral("ERROR ON") + path);
                printLine(QStringLiteral("skip") + path);
                continue;
            }
            const QString rate
                = same ? values.frameRate : normaliseMediaRate(values.frameRate, values.dropFrame);
            feedback.info_status(QStringLiteral("Adding: ") + path);
            if (isSelectableRate(rate))
                entry.selectRate(rate);
            entry.putText(ClipEntry::Field::In, values.start);
            entry.set_tc_duration(values.duration);
            if (entry.add_clip())
                ++added;
        }
    }
    feedback.info_status(QStringLiteral("Clips loaded"));
    return added;
}
