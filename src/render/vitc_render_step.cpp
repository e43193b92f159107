#include "vitc_render_step.h"

#include "prefs/prefs.h"
#include "video/vitc_renderer.h"

VitcRenderStep::VitcRenderStep(Finished finished)
    : finished_(std::move(finished))
{
}

void VitcRenderStep::start(const ClipList& clips, Prefs& prefs, Feedback& feedback)
{
    auto* renderer = new VitcRenderer(clips, prefs, prefs.text(QStringLiteral("lastrenderloc")), feedback);
    QObject::connect(renderer, &VitcRenderer::finished, renderer,
        [this, renderer](bool allMade, const QStringList& failedMovies) {
            renderer->deleteLater();
            if (finished_)
                finished_(allMade, failedMovies);
        });
    started_ = renderer->start();
    if (!started_)
        delete renderer;
}

bool VitcRenderStep::busy() const
{
    return VitcRenderer::busy();
}
