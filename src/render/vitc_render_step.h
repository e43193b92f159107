#pragma once
// The movies as the step after the LTC run: a VitcRenderer per render, which lives until its
// last encode has ended and then reports the outcome.

#include "render/render_command.h"
#include "video/movie_job.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class VitcRenderer;

class VitcRenderStep : public VideoRenderStep {
public:
    // Called once per render that started, when its last encode has ended.
    using Finished = std::function<void(bool allMade, const QStringList& failedMovies)>;
    // Called with the frame of each check whose frame settings passed, for a front end that
    // keeps settings to store the size painted.
    using Checked = std::function<void(const FrameSettings& painted)>;

    explicit VitcRenderStep(Finished finished = {}, Checked checked = {});

    // The codec, the frame size (with the text size chosen, once per render) and an FFmpeg
    // program at its path; start() renders with what was checked here.
    Expected<void, QString> check(const Prefs& prefs) override;
    // The renderer's refusal and its list of movies not made become messages here.
    void start(
        const ClipList& clips, const RenderRequest& placed, const Prefs& prefs, Feedback& feedback) override;
    bool busy() const override;
    // The running renderer's stop: `finished` still follows, with allMade false.
    StoppedRender stop() override;

    // False when the last start() was refused (its message has been shown).
    bool started() const { return started_; }

private:
    Finished finished_;
    Checked frameChecked_;
    std::optional<MovieSettings> checked_;
    bool started_ = false;
    QPointer<VitcRenderer> current_;
};
