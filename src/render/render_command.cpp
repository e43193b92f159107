/*
 * Takes a render request through its stages in order: the list and settings are tested, a
 * destination is chosen, existing files are confirmed, the LTC run writes its files, and the video
 * step starts last. A stage before the last can end the render, and the outcome tells which kind
 * of end it was. From the chooser to the return `renderingLtc_` marks the command as running;
 * stop() and followAllInOne() reach the LTC run through `stopRequested_` and `allInOne_`, which it
 * reads as it goes. The static helpers work on names and build messages without touching that
 * state.
 */
#include "render_command.h"

#include "all_in_one_gap.h"
#include "base/feedback.h"
#include "clips/clip_file_name.h"
#include "ltc_run.h"
#include "prefs/prefs.h"
#include "prefs/settings_schema.h"

#include <QFileInfo>
#include <QHash>
#include <QScopedValueRollback>
#include <QVector>

RenderCommand::RenderCommand(
    const Prefs& prefs, Feedback& feedback, RenderDestination& destination, VideoRenderStep* video)
    : prefs_(prefs)
    , feedback_(feedback)
    , destination_(destination)
    , video_(video)
{
}

bool RenderCommand::running() const
{
    // Both are asked because the video step may stay busy after render_clips() has returned and
    // cleared the flag.
    return renderingLtc_ || (video_ && video_->busy());
}

QString RenderCommand::refusal(const ClipList& todolist, const RenderRequest& request)
{
    if (running())
        return QStringLiteral("A render is already running.");
    if (todolist.isEmpty())
        return QStringLiteral("No clips to process");
    // Rates are compared by their `sys` texts, and only for a combined movie; a combined LTC file
    // alone is not refused for mixed rates.
    if (request.movies && request.allInOne) {
        for (const Ltc_clip& clip : todolist)
            if (clip.sys != todolist.first().sys)
                return texts_.mixedRates;
    }
    if (!request.movies && !request.ltcFiles)
        return texts_.nothingToMake;
    const QString level = prefs_.text(SettingKey::volume);
    // A render that makes no LTC is not held up by a bad level.
    if (request.makesLtc() && !settings_schema::usableLevel(level))
        return QStringLiteral("Output Volume must be a whole number of dB from -60 to 0, not \"%1\". "
                              "Nothing was rendered.")
            .arg(level);
    if (request.movies && video_) {
        if (const Expected<void, QString> usable = video_->check(prefs_); !usable)
            return usable.error();
    }
    // Clip names are checked when each clip is to have files of its own; all in one, the chooser
    // supplies the name later.
    if (!request.allInOne) {
        // Both messages are built before the loop looks at them; a clash is told ahead of a name
        // that is too long.
        for (const QString& problem : { clashingNames(todolist, texts_.clashAdvice), tooLongNames(todolist) })
            if (!problem.isEmpty())
                return problem;
    }
    return {};
}

RenderCommand::Outcome RenderCommand::render_clips(ClipList& todolist, const RenderRequest& request)
{
    const QString refused = refusal(todolist, request);
    if (!refused.isEmpty())
        return { Result::Refused, refused, {} };
    if (request.allInOne) {
        const QString gap = allInOneGap(todolist);
        if (!gap.isEmpty())
            feedback_.warnuser(gap, Feedback::notice());
    }

    // The choosers are modal, but the LTC run processes events at every status message.
    const QScopedValueRollback<bool> busy(renderingLtc_, true);
    // Reset only after refusal() has passed, so a call refused during a run leaves that run's stop
    // flag, file list and mode alone.
    stopRequested_ = false;
    ltcFiles_.clear();
    // Has to be set before chooseDestination(), which picks its chooser by it. The member may
    // change during the run, while `placed` keeps the mode as requested.
    allInOne_ = request.allInOne;
    RenderRequest placed = request;
    placed.folder = chooseDestination(todolist, request.folder);
    if (placed.folder.isEmpty())
        return { Result::Cancelled, {}, {} };
    // A cancel from here on still reports the folder; the one above has none to report.
    const Outcome cancelled { Result::Cancelled, {}, placed.folder };
    // Copied after chooseDestination(), which may rename the first clip: an earlier copy would
    // miss the chosen name.
    const ClipList clips = todolist;
    const bool movies = request.movies && video_;
    outputs_ = plannedOutputs(clips, placed, movies);
    QStringList existing;
    for (const QString& file : qAsConst(outputs_))
        if (QFileInfo::exists(file))
            existing << file;
    if (!existing.isEmpty() && !destination_.replaceExisting(existing))
        return cancelled;
    // Nothing has been written yet, so this ends as Cancelled and not as Stopped.
    if (stopRequested_) // Stop pressed while a chooser was open
        return cancelled;
    if (placed.makesLtc()) {
        LtcRenderer run(clips, prefs_, placed.folder, allInOne_, feedback_);
        run.stopWhen(&stopRequested_);
        const Expected<void, QStringList> complete = run.run();
        if (!complete)
            for (const QString& reason : complete.error())
                feedback_.warnuser(reason);
        // Taken before the outcome is looked at, since a stopped or failed run may have completed
        // files too; stop() later adds them to what the movies kept.
        ltcFiles_ = run.finishedFiles();
        // Tested ahead of `complete`, because a stopped run also returns an error and would
        // otherwise count as Failed.
        if (run.stopped()) {
            feedback_.info_status(stoppedMessage({ ltcFiles_, run.removedFile() }));
            return { Result::Stopped, {}, placed.folder };
        }
        if (!complete)
            return { Result::Failed, {}, placed.folder }; // no movies without their complete LTC sound track
    }
    if (movies) {
        // The movies take the mode as it stands after the LTC run, which followAllInOne() may have
        // changed since the request.
        placed.allInOne = allInOne_;
        video_->start(clips, placed, prefs_, feedback_);
    }
    // With movies this means that they were started; their encodes may still be going on.
    return { Result::Rendered, {}, placed.folder };
}

void RenderCommand::stop()
{
    // During the LTC run only the flag is raised: the run ends itself, and render_clips() then
    // writes the status line. A stop of the movies is reported here instead.
    if (renderingLtc_) {
        stopRequested_ = true;
        return;
    }
    if (!video_ || !video_->busy())
        return;
    StoppedRender stopped = video_->stop();
    // The LTC files go first: two of them and one finished movie make three kept files, and
    // stoppedMessage() takes its folder from the first.
    stopped.kept = ltcFiles_ + stopped.kept;
    feedback_.info_status(stoppedMessage(stopped));
}

QStringList RenderCommand::plannedOutputs(
    const ClipList& clips, const RenderRequest& placed, bool movies) const
{
    // An empty list gives 0 even all in one, so clips.at(0) is not reached.
    const int files = placed.allInOne ? qMin(1, clips.size()) : clips.size();
    QStringList planned;
    for (const char* extension : { ".wav", ".mov" }) {
        // Each extension has its own test. Clips a and b with both outputs give a.wav, b.wav,
        // a.mov, b.mov.
        if (extension == QLatin1String(".wav") ? !placed.makesLtc() : !movies)
            continue;
        for (int i = 0; i < files; ++i)
            planned << prefs_.platform().join(placed.folder, clips.at(i).barename + extension);
    }
    return planned;
}

QString RenderCommand::stoppedMessage(const StoppedRender& stopped)
{
    constexpr int namedFiles = 3;
    QString message;
    if (stopped.kept.isEmpty()) {
        message = QStringLiteral("Stopped: no file was complete");
    } else {
        // Five kept files show three names and then "2 more", while the count in the message stays
        // 5.
        QStringList names;
        for (const QString& file : stopped.kept.mid(0, namedFiles))
            names << QFileInfo(file).fileName();
        if (stopped.kept.size() > namedFiles)
            names << QStringLiteral("%1 more").arg(stopped.kept.size() - namedFiles);
        message = QStringLiteral("Stopped: kept %1 complete file%2 in %3 (%4)")
                      .arg(stopped.kept.size())
                      .arg(stopped.kept.size() == 1 ? "" : "s")
                      .arg(QFileInfo(stopped.kept.first()).path(), names.join(QStringLiteral(", ")));
    }
    if (!stopped.removed.isEmpty())
        message += QStringLiteral("; removed the unfinished ") + QFileInfo(stopped.removed).fileName();
    return message;
}

QString RenderCommand::chooseDestination(ClipList& todolist, const QString& startFolder)
{
    if (!allInOne_)
        return destination_.existingDirectory(QStringLiteral("render to:"), startFolder);
    const QString path = destination_.saveFileName(
        QStringLiteral("Save combined Wave or mov"), startFolder, QStringLiteral("Wave / Mov Files (*.*)"));
    // Returns ahead of the rename, so a cancelled chooser leaves the first clip's name as it was.
    if (path.isEmpty())
        return {};
    // One name for the combined LTC file and the combined movie, whatever extension was typed.
    todolist.first().barename = stem(path);
    return QFileInfo(path).path();
}

QString RenderCommand::stem(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // For ".wav" this ends at 1 while the last dot is at 0, so the name stays whole; for "..a.wav"
    // it is 2 and the dot 3, which leaves "..a".
    int firstNonDot = 0;
    while (firstNonDot < name.size() && name[firstNonDot] == '.')
        ++firstNonDot;
    // Without a dot this is -1 and the extension below becomes the whole name: a file called "wav"
    // would match, but the comparison with `firstNonDot` keeps it.
    const int dot = name.lastIndexOf('.');
    // Names hold dots of their own ("v1.2_day"): only the extensions of the render go.
    const QString extension = name.mid(dot + 1);
    const bool rendered = extension.compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0
        || extension.compare(QLatin1String("mov"), Qt::CaseInsensitive) == 0;
    return dot > firstNonDot && rendered ? name.left(dot) : name;
}

QString RenderCommand::clashingNames(const ClipList& clips, const QString& advice)
{
    // A render folder is as likely to sit on a file system that ignores case (macOS,
    // Windows, a shared drive) as on one that does not: "Take1" and "take1" are one file there.
    QHash<QString, int> groupOf;
    // The hash holds only indexes into this vector, whose order is that of each group's first
    // clip, so the message follows the clip list.
    QVector<QVector<int>> groups;
    for (int i = 0; i < clips.size(); ++i) {
        const QString key = fileNameKey(clips.at(i).barename);
        const auto found = groupOf.constFind(key);
        if (found == groupOf.constEnd()) {
            groupOf.insert(key, groups.size());
            groups.append(QVector<int> { i });
        } else {
            groups[*found].append(i);
        }
    }
    constexpr int listedClashes = 20;
    QStringList lines;
    int clashes = 0;
    for (const QVector<int>& group : groups) {
        // The count rises only for groups of two or more, as || stops at the first true side. It
        // goes on past the limit: 23 clashes list 20 lines and then "and 3 more."
        if (group.size() < 2 || ++clashes > listedClashes)
            continue;
        QStringList numbers;
        QStringList names;
        for (const int i : group) {
            numbers << QString::number(i + 1);
            const QString name = QStringLiteral("\"%1\"").arg(clips.at(i).barename);
            // Equal spellings are shown once: rows 1, 4 and 6 named "Take1", "take1" and "Take1"
            // give three numbers but two names.
            if (!names.contains(name))
                names << name;
        }
        // Removed in a statement of its own, because join() below must see the list without it. A
        // listed group has at least two numbers, so neither part is empty.
        const QString last = numbers.takeLast();
        lines << QStringLiteral("clips %1 and %2: %3")
                     .arg(numbers.join(QStringLiteral(", ")), last, names.join(QStringLiteral(", ")));
    }
    if (clashes == 0)
        return {};
    if (clashes > listedClashes)
        lines << QStringLiteral("and %1 more.").arg(clashes - listedClashes);
    lines.prepend(QStringLiteral(
        "These clips would write the same files, one over the other (names that differ "
        "only in upper and lower case, or in how their accents are composed, count as the same):"));
    lines << advice;
    return lines.join('\n');
}

QString RenderCommand::tooLongNames(const ClipList& clips)
{
    // Linux and macOS take 255 bytes in a name, Windows 255 UTF-16 units: bytes are the
    // stricter count. Both extensions are four bytes.
    constexpr int longestName = 255 - 4;
    constexpr int shownCharacters = 40;
    constexpr int listedNames = 20;
    QStringList lines;
    int tooLong = 0;
    for (int i = 0; i < clips.size(); ++i) {
        const QString& name = clips.at(i).barename;
        // Counted in UTF-8, not in characters: 126 accented letters of two bytes each make 252
        // bytes, one more than the 251 allowed.
        const int bytes = name.toUtf8().size();
        // Names that fit are not counted; those past the twentieth are counted but not listed, and
        // the closing line gives their number.
        if (bytes <= longestName || ++tooLong > listedNames)
            continue;
        lines << QStringLiteral(
            "The name of clip %1 is %2 bytes long: with \".wav\" or \".mov\" it is longer than "
            "the 255 bytes a file name can have: \"%3\".")
                     .arg(i + 1)
                     .arg(bytes)
                     .arg(name.size() > shownCharacters ? name.left(shownCharacters) + QChar(0x2026) : name);
    }
    if (tooLong == 0)
        return {};
    if (tooLong > listedNames)
        lines << QStringLiteral("and %1 more.").arg(tooLong - listedNames);
    lines << QStringLiteral("Give each a shorter name. Nothing was rendered.");
    return lines.join('\n');
}
