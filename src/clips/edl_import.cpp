/*
 * Turns the events of an edit decision list into clips by filling the clip entry's fields and
 * asking it to add each range. import_edl needs a selected rate, reads and parses the file, and
 * hands the events to an EdlImport made for that one run. Sources are taken in file order, because
 * a counting line changes the entry's rate for the sources after it, and the ranges and names
 * already used decide what later ones give. Line problems, notices and the entry's own messages
 * are gathered apart and joined in the report at the end.
 */
#include "edl_import.h"

#include "base/feedback.h"
#include "base/std_text.h"
#include "clip_entry.h"
#include "clip_file_name.h"
#include "edl_events.h"
#include "edl_source_range.h"
#include "entry_messages.h"
#include "list_file_text.h"
#include "list_problems.h"
#include "list_timecode.h"
#include "prefs/prefs.h"
#include "timecode/frame_rate.h"
#include "timecode/timecode.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <optional>

namespace {

const QString kind = QStringLiteral("EDL");

QString quoted(const QString& text)
{
    return QStringLiteral("\"%1\"").arg(text);
}

bool isBlack(const QString& reel)
{
    return reel.compare(QLatin1String("BL"), Qt::CaseInsensitive) == 0
        || reel.compare(QLatin1String("BLACK"), Qt::CaseInsensitive) == 0;
}

// The rates that can count with drop frames, as their non-drop-frame rows name them.
QString dropFrameRates()
{
    QStringList names;
    for (const FrameRate& rate : frame_rates::all())
        if (rate.dropFrame())
            names << toQt(frame_rates::withCounting(rate, false)->value);
    return names.join(QStringLiteral(" or "));
}

class EdlImport {
public:
    explicit EdlImport(ClipEntry& entry)
        : entry_(entry)
    {
    }

    void read(const EdlText& edl)
    {
        for (const EdlLineProblem& problem : edl.problems)
            problems_.add(problem.lineNumber, problem.text);
        // The index goes along because reelOf picks the clip name by the source's place in the
        // event.
        for (const EdlEvent& event : edl.events)
            for (int i = 0; i < event.sources.size(); ++i)
                importSource(event, i);
    }

    void notice(int lineNumber, const QString& text) { notices_.add(lineNumber, text); }

    int added() const { return added_; }
    const ListProblems& problems() const { return problems_; }
    const ListProblems& notices() const { return notices_; }
    // What the clip entry had to tell of the events, in their order.
    const QStringList& entryTold() const { return entryTold_; }

private:
    void importSource(const EdlEvent& event, int index)
    {
        const EdlSource& source = event.sources[index];
        // Leaving before applyCounting loses no switch: the next source carries its own counting
        // line and is compared then.
        if (isBlack(source.reel))
            return;
        // Must come before the rate is read below, since it may select another one in the entry.
        applyCounting(source);
        const QString rate = entry_.rate();
        // import_edl refuses to start without one.
        const Rate& counted = *entry_.selectedRate();
        const std::pair<QString, QString> fields[] = { { source.sourceIn, QStringLiteral("source in") },
            { source.sourceOut, QStringLiteral("source out") },
            { source.recordIn, QStringLiteral("record in") },
            { source.recordOut, QStringLiteral("record out") } };
        for (const auto& [text, title] : fields) {
            // The first unreadable field ends the source, so one source gives at most one such
            // problem.
            if (const Expected<void, QString> readable = listTimecodeReadable(text, &counted); !readable) {
                problems_.add(source.lineNumber,
                    QStringLiteral("the %1 %2 %3; not imported.").arg(title, quoted(text), readable.error()));
                return;
            }
        }
        // The fields passed the list's check, so each reads at the rate.
        const auto read
            = [&counted](const QString& text) { return Timecode::fromText(counted, toStd(text)).value(); };
        const Timecode in = read(source.sourceIn);
        const Timecode out = read(source.sourceOut);
        // An in and out on the same frame use nothing of the reel. edlSourceRange would return
        // them as a range, so they leave here, without a problem.
        if (in.frame_number() == out.frame_number())
            return;
        // With a speed of -25, in 10:00:10:00 and out 10:00:00:00 come back swapped, as
        // 10:00:00:00 to 10:00:10:00. At 25 fps without a speed, 23:59:50:00 to 00:00:10:00 is 500
        // frames over midnight and is kept if the record range is 500 frames long, give or take
        // one.
        const std::optional<EdlSourceRange> used = edlSourceRange(
            in, out, read(source.recordIn), read(source.recordOut), speedOf(event, source.reel));
        if (!used) {
            problems_.add(source.lineNumber,
                QStringLiteral(
                    "the source out %1 is before the source in %2, and no M2 line gives the reel %3 a "
                    "reverse (negative) speed; not imported.")
                    .arg(quoted(source.sourceOut), quoted(source.sourceIn), quoted(source.reel)));
            return;
        }
        const QString reel = reelOf(event, index);
        const QString inText = toQt(used->in.text());
        const QString outText = toQt(used->out.text());
        // A video event and its audio events cut together name one range several times.
        const QString range = QStringList { reel, rate, inText, outText }.join(QLatin1Char('\n'));
        // The key is built after a reversed source was put in order, so one stretch played
        // forwards and backwards gives one clip. The rate is part of it, because the same labels
        // name other frames under another counting.
        if (madeRanges_.contains(range))
            return;
        // Stored before the entry is asked, so a range it refuses is not tried and told again for
        // a later event.
        madeRanges_.insert(range);

        entry_.putText(ClipEntry::Field::In, inText);
        // A refused out is noted but does not end the source; add_clip is still called and its
        // result decides the count.
        entryTold_ << entryMessages(entry_.set_tc_out(outText));
        // Event 001 on reel A001 asks for "001_A001". Cleaning comes before numbering, since two
        // different names can become equal once cleaned.
        const Expected<AddedClip, QString> clip
            = entry_.add_clip(uniqueName(nameOf(source.lineNumber, event.number + QLatin1Char('_') + reel)));
        entryTold_ << entryMessages(clip);
        if (clip)
            ++added_;
    }

    // The last M2 speed the event gives this reel, none without one.
    static std::optional<double> speedOf(const EdlEvent& event, const QString& reel)
    {
        std::optional<double> speed;
        for (const EdlMotion& motion : event.motions)
            if (motion.reel.compare(reel, Qt::CaseInsensitive) == 0)
                speed = motion.speed;
        // Empty is not the same as zero: edlSourceRange takes empty as the reel running at the
        // timeline's rate, while zero would make it expect no source frames.
        return speed;
    }

    // A split edit cuts the picture and the sound of one reel at different points, and event
    // numbers start again after 999: each range gets a name of its own ("001_A001_2").
    QString uniqueName(const QString& name)
    {
        // An empty name leaves the naming to the entry, so it is neither numbered nor stored.
        if (name.isEmpty())
            return name;
        QString unique = name;
        // Each candidate is looked up again, so a third "001_A001" finds "_2" taken and becomes
        // "001_A001_3", and a name that itself ends in "_2" is stepped over too.
        for (int n = 2; usedNames_.contains(fileNameKey(unique)); ++n)
            unique = name + QStringLiteral("_%1").arg(n);
        usedNames_.insert(fileNameKey(unique));
        return unique;
    }

    // An FCM line switches a rate that counts both ways between drop-frame and
    // non-drop-frame counting. The other rates count without drops, so NON-DROP FRAME agrees
    // with them and DROP FRAME cannot.
    void applyCounting(const EdlSource& source)
    {
        if (source.countingLine == appliedCountingLine_)
            return;
        appliedCountingLine_ = source.countingLine;
        const QString rate = entry_.rate();
        const bool drop = source.counting == EdlCounting::DropFrame;
        const FrameRate* selected = frame_rates::find(toStd(rate));
        const FrameRate* counted = selected ? frame_rates::withCounting(*selected, drop) : nullptr;
        // Switches when the rate has a row for both countings. A rate without a drop-frame row
        // gets the notice below for DROP FRAME and nothing for NON-DROP FRAME. The second lookup
        // can dereference selected because counted is null whenever selected is.
        if (counted && frame_rates::withCounting(*selected, !drop))
            entry_.selectRate(toQt(counted->value));
        else if (drop && !counted)
            notices_.add(source.countingLine,
                QStringLiteral("DROP FRAME counting needs %1 fps; the events after it are read at %2.")
                    .arg(dropFrameRates(), rate));
    }

    // An aux source (a graphic, a title) has no reel; its clip name stands in for one.
    static QString reelOf(const EdlEvent& event, int index)
    {
        if (event.sources[index].reel.compare(QLatin1String("AX"), Qt::CaseInsensitive) != 0)
            return event.sources[index].reel;
        // The first source takes the "from" name and the second the "to" name; further sources
        // have none and go on to the source file.
        const QString clipName = index == 0 ? event.fromClipName : index == 1 ? event.toClipName : QString();
        if (!clipName.isEmpty())
            return clipName;
        // Cuts just the last suffix, so "title.v2.mov" gives "title.v2".
        if (!event.sourceFile.isEmpty())
            return QFileInfo(event.sourceFile).completeBaseName();
        return event.sources[index].reel;
    }

    QString nameOf(int lineNumber, const QString& name)
    {
        const QString clean = cleanClipFileName(name);
        // Compared without the media extension, so losing that alone brings no notice.
        if (clean != withoutMediaExtension(name))
            notices_.add(lineNumber,
                QStringLiteral("the name %1 cannot name a file; the clip is named %2.")
                    .arg(quoted(name), clean.isEmpty() ? QStringLiteral("by its timecode") : quoted(clean)));
        return clean;
    }

    ClipEntry& entry_;
    // Line number of the last counting line acted on, 0 before the first.
    int appliedCountingLine_ = 0;
    QSet<QString> madeRanges_;
    QSet<QString> usedNames_;
    int added_ = 0;
    ListProblems problems_;
    ListProblems notices_;
    QStringList entryTold_;
};

} // namespace

ImportResult import_edl(const QString& path, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    // The folder is stored before the checks, so it is remembered even when the import is refused.
    prefs.setText(SettingKey::lastloc, QFileInfo(path).absolutePath());
    const QString shownPath = quoted(QDir::toNativeSeparators(path));
    if (!entry.selectedRate())
        return Unexpected(QStringLiteral("The EDL file %1 is read at the selected frame rate: select one, "
                                         "not \"same as source\".")
                              .arg(shownPath));
    feedback.info_status(QStringLiteral("Reading the EDL file %1").arg(shownPath));
    const Expected<ListFileText, ListFileProblem> file = readListFileText(path);
    if (!file)
        return Unexpected(file.error().message(kind, QDir::toNativeSeparators(path)));

    EdlImport import(entry);
    if (file->windows1252Line)
        import.notice(file->windows1252Line,
            QStringLiteral("the text is not UTF-8; the file was read as Windows-1252."));
    const EdlText edl = readEdlEvents(file->text);
    // Problems come from event lines only: with neither, the file has no event line at all.
    if (edl.events.isEmpty() && edl.problems.isEmpty())
        return Unexpected(QStringLiteral("%1 is not an EDL: it has no event line.").arg(shownPath));
    {
        // The block ends the batch right after the last source, before the report is put together.
        ClipEntry::ClipBatch batch(entry);
        import.read(edl);
    }
    const QString heading = QStringLiteral("In the EDL file %1:").arg(shownPath);
    ImportReport report;
    report.added = import.added();
    report.addWarnings(import.entryTold());
    if (!import.problems().isEmpty())
        report.messages.append({ import.problems().report(heading), QStringLiteral("Warning") });
    if (!import.notices().isEmpty())
        report.messages.append({ import.notices().report(heading), Feedback::notice() });
    // The path is filled in last, because a following arg would also replace a percent sign and
    // digit inside it.
    report.closingStatus
        = QStringLiteral("%1 clip(s) from the EDL file %2").arg(import.added()).arg(shownPath);
    return report;
}
