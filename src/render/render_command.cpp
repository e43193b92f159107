#include "render_command.h"

#include "clips/feedback.h"
#include "ltc/ltc_renderer.h"
#include "prefs/prefs.h"

#include <QFileInfo>
#include <QScopedValueRollback>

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

RenderCommand::Result RenderCommand::refuse(const QString& message)
{
    feedback_.warnuser(message);
    return Result::Refused;
}
