#include "vitc_render_step.h"

#include "base/feedback.h"
#include "movie_jobs.h"
#include "prefs/prefs.h"
#include "video/vitc_renderer.h"

#include <QFileInfo>

namespace {

// As the encode will start it: a path names the program itself, a bare name is looked up on
// the search path.
bool programExists(const QString& program, const Platform& platform)
{
    const QFileInfo file(program);
    if (program.contains('/') || program.contains('\\'))
        return file.isFile() && file.isExecutable();
    return !platform.findExecutable(program).isEmpty();
}

} // namespace

VitcRenderStep::VitcRenderStep(Finished finished, Checked checked)
    : finished_(std::move(finished))
    , frameChecked_(std::move(checked))
{
}

QString VitcRenderStep::check(const Prefs& prefs)
{
    QString problem;
    checked_ = movieSettings(prefs, &problem);
    if (!checked_)
        return problem;
    if (frameChecked_)
        frameChecked_(checked_->painter.settings());
    if (!programExists(checked_->ffmpeg, prefs.platform())) {
        problem
            = QStringLiteral("FFmpeg was not found at \"%1\": no movie can be made.").arg(checked_->ffmpeg);
        checked_.reset();
    }
    return problem;
}

void VitcRenderStep::start(
    const ClipList& clips, const RenderRequest& placed, const Prefs& prefs, Feedback& feedback)
{
    started_ = false;
    const QString problem = checked_ ? QString() : check(prefs);
    if (!problem.isEmpty()) {
        feedback.warnuser(problem);
        return;
    }
    auto* renderer = new VitcRenderer(
        *std::exchange(checked_, std::nullopt), movieJobs(clips, placed, prefs.platform()), feedback);
    QObject::connect(renderer, &VitcRenderer::finished, renderer,
        [this, renderer](bool allMade, const QStringList& failedMovies) {
            renderer->deleteLater();
            if (finished_)
                finished_(allMade, failedMovies);
        });
    started_ = renderer->start();
    if (!started_)
        delete renderer;
    else
        current_ = renderer;
}

StoppedRender VitcRenderStep::stop()
{
    if (!current_ || !VitcRenderer::busy())
        return {};
    current_->stop();
    return { current_->madeMovies(), current_->removedMovie() };
}

bool VitcRenderStep::busy() const
{
    return VitcRenderer::busy();
}
