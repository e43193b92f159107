#include "render_command.h"

#include "base/feedback.h"
#include "ltc_run.h"
#include "prefs/prefs.h"

#include <QFileInfo>
#include <QHash>
#include <QScopedValueRollback>
#include <QVector>

RenderCommand::RenderCommand(
    Prefs& prefs, Feedback& feedback, RenderDestination& destination, VideoRenderStep* video)
    : prefs_(prefs)
    , feedback_(feedback)
    , destination_(destination)
    , video_(video)
{
}

bool RenderCommand::running() const
{
    return renderingLtc_ || (video_ && video_->busy());
}

RenderCommand::Result RenderCommand::render_clips(ClipList& todolist)
{
    if (running())
        return refuse(QStringLiteral("A render is already running."));
    if (todolist.isEmpty())
        return refuse(QStringLiteral("No clips to process"));
    const bool vitcOut = prefs_.flag("VITCout");
    if (vitcOut && prefs_.flag("allinone")) {
        for (const Ltc_clip& clip : todolist)
            if (clip.sys != todolist.first().sys)
                return refuse(QStringLiteral("You cannot have different framerates with VITC out!\n"
                                             "Uncheck \"All in one file\"!"));
    }
    const bool ltcOut = prefs_.flag("LTCout");
    if (!vitcOut && !ltcOut)
        return refuse(QStringLiteral("Both LTC out and VITC out are disabled!\nCheck at least one!"));
    if (vitcOut && video_) {
        const QString problem = video_->check(prefs_);
        if (!problem.isEmpty())
            return refuse(problem);
    }
    if (!prefs_.flag("allinone")) {
        const QString clash = clashingNames(todolist);
        if (!clash.isEmpty())
            return refuse(clash);
    }

    // The choosers are modal, but the LTC run processes events at every status message.
    const QScopedValueRollback<bool> busy(renderingLtc_, true);
    if (!chooseDestination(todolist))
        return Result::Cancelled;
    const ClipList clips = todolist;
    if ((ltcOut || prefs_.flag("addLTCtoVITC"))
        && !LtcRenderer(clips, prefs_, prefs_.text("lastrenderloc"), feedback_).run())
        return Result::Failed; // no movies without their complete LTC sound track
    if (vitcOut && video_)
        video_->start(clips, prefs_, feedback_);
    return Result::Rendered;
}

bool RenderCommand::chooseDestination(ClipList& todolist)
{
    const QString start = prefs_.text("lastrenderloc");
    if (!prefs_.flag("allinone")) {
        const QString folder = destination_.existingDirectory(QStringLiteral("render to:"), start);
        if (folder.isEmpty())
            return false;
        prefs_.setText("lastrenderloc", folder);
        return true;
    }
    const QString path = destination_.saveFileName(
        QStringLiteral("Save combined Wave or mov"), start, QStringLiteral("Wave / Mov Files (*.*)"));
    if (path.isEmpty())
        return false;
    // One name for the combined LTC file and the combined movie, whatever extension was typed.
    todolist.first().barename = stem(path);
    prefs_.setText("lastrenderloc", QFileInfo(path).path());
    return true;
}

QString RenderCommand::stem(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    int firstNonDot = 0;
    while (firstNonDot < name.size() && name[firstNonDot] == '.')
        ++firstNonDot;
    const int dot = name.lastIndexOf('.');
    return dot > firstNonDot ? name.left(dot) : name;
}

QString RenderCommand::clashingNames(const ClipList& clips)
{
    // A render folder is as likely to sit on a file system that ignores case (macOS,
    // Windows, a shared drive) as on one that does not: "Take1" and "take1" are one file there.
    QHash<QString, int> groupOf;
    QVector<QVector<int>> groups;
    for (int i = 0; i < clips.size(); ++i) {
        const QString key = clips.at(i).barename.toCaseFolded();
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
        if (group.size() < 2 || ++clashes > listedClashes)
            continue;
        QStringList numbers;
        QStringList names;
        for (const int i : group) {
            numbers << QString::number(i + 1);
            const QString name = QStringLiteral("\"%1\"").arg(clips.at(i).barename);
            if (!names.contains(name))
                names << name;
        }
        const QString last = numbers.takeLast();
        lines << QStringLiteral("clips %1 and %2: %3")
                     .arg(numbers.join(QStringLiteral(", ")), last, names.join(QStringLiteral(", ")));
    }
    if (clashes == 0)
        return {};
    if (clashes > listedClashes)
        lines << QStringLiteral("and %1 more.").arg(clashes - listedClashes);
    lines.prepend(
        QStringLiteral("These clips would write the same files, one over the other (names that differ "
                       "only in upper and lower case count as the same):"));
    lines << QStringLiteral("Give each clip a name of its own. Nothing was rendered.");
    return lines.join('\n');
}

RenderCommand::Result RenderCommand::refuse(const QString& message)
{
    feedback_.warnuser(message);
    return Result::Refused;
}
