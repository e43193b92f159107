/*
 * Checks the movie settings, then runs one VitcRenderer per render and hands its outcome to the
 * callback. check() leaves the settings in checked_ and start() takes them out, so a start() that
 * finds none there runs the check itself. The renderer's signals keep a reference to the feedback
 * passed to start(), which must therefore outlive the render.
 */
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

Expected<void, QString> VitcRenderStep::check(const Prefs& prefs)
{
    // Cleared first, so a failed check cannot leave an earlier one's settings for start() to use.
    checked_.reset();
    Expected<MovieSettings, QString> settings = movieSettings(prefs);
    if (!settings)
        return Unexpected(settings.error());
    // Ahead of the FFmpeg test, so the painted size is reported even when no program is found.
    if (frameChecked_)
        frameChecked_(settings->painter.settings());
    if (!programExists(settings->ffmpeg, prefs.platform()))
        return Unexpected(
            QStringLiteral("FFmpeg was not found at \"%1\": no movie can be made.").arg(settings->ffmpeg));
    checked_ = std::move(*settings);
    return {};
}

void VitcRenderStep::start(
    const ClipList& clips, const RenderRequest& placed, const Prefs& prefs, Feedback& feedback)
{
    started_ = false;
    if (!checked_) {
        if (const Expected<void, QString> usable = check(prefs); !usable) {
            feedback.warnuser(usable.error());
            return;
        }
    }
    // The exchange empties checked_; a plain move would leave it engaged with moved-from settings,
    // and the next start() would skip its check.
    auto* renderer = new VitcRenderer(
        *std::exchange(checked_, std::nullopt), movieJobs(clips, placed, prefs.platform()), feedback);
    QObject::connect(renderer, &VitcRenderer::moviesNotMade, renderer,
        [&feedback](const QString& message) { feedback.warnuser(message); });
    QObject::connect(renderer, &VitcRenderer::finished, renderer,
        [this, renderer](bool allMade, const QStringList& failedMovies) {
            // Deferred, because this runs inside the renderer's own signal.
            renderer->deleteLater();
            if (finished_)
                finished_(allMade, failedMovies);
        });
    const Expected<void, QString> started = renderer->start();
    started_ = started.has_value();
    if (!started_) {
        delete renderer;
        feedback.warnuser(started.error());
    } else {
        current_ = renderer;
    }
}

StoppedRender VitcRenderStep::stop()
{
    // A finished renderer lingers until its deferred deletion, so a non-null current_ alone does
    // not mean an encode is running.
    if (!current_ || !VitcRenderer::busy())
        return {};
    current_->stop();
    return { current_->madeMovies(), current_->removedMovie() };
}

bool VitcRenderStep::busy() const
{
    return VitcRenderer::busy();
}
