#pragma once
// The work of the "Render" button, without the window: check that the clip list and the
// chosen outputs fit, ask where to render, run the LTC render, then start the video step.
// The window and the command-line renderer supply the request, the destination chooser and
// the video step, and show the refusals.

#include "clips/ltc_clip.h"
#include "render/render_request.h"
#include "timecode/expected.h"

#include <QString>
#include <QStringList>

class Feedback;
class Prefs;

// Where to render. Both choosers return an empty text when the user cancels.
class RenderDestination {
public:
    virtual ~RenderDestination() = default;
    // A folder chooser that shows folders only, opening in `folder`.
    virtual QString existingDirectory(const QString& caption, const QString& folder) = 0;
    // A save-file chooser opening in `folder`.
    virtual QString saveFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    // Asked once, before anything is written, when files the render makes exist already;
    // false cancels the render. Scripts and the command line replace them.
    virtual bool replaceExisting(const QStringList& existing)
    {
        Q_UNUSED(existing)
        return true;
    }
};

// What a stopped render left: the files it completed, which stay, and the unfinished one,
// which was removed (empty when none was open).
struct StoppedRender {
    QStringList kept;
    QString removed;
};

// The movie renderer that follows the LTC run. It gets the run's copy of the list; its
// encodes may go on after start() returns, and meanwhile it is busy.
class VideoRenderStep {
public:
    virtual ~VideoRenderStep() = default;
    // Whether movies can be made with these settings (frame size, codec, FFmpeg), or why not.
    // Asked before anything is written, so a bad setting leaves no half-made render; the
    // start() that follows renders with the settings checked here. Changes no setting.
    virtual Expected<void, QString> check(const Prefs& prefs) = 0;
    // The movies of `clips` as `placed` asks, in its folder. The step's own refusals and the
    // movies it could not make go to `feedback`.
    virtual void start(
        const ClipList& clips, const RenderRequest& placed, const Prefs& prefs, Feedback& feedback)
        = 0;
    virtual bool busy() const = 0;
    // Ends the encodes at once (FFmpeg killed, its partial movie removed).
    virtual StoppedRender stop() { return {}; }
};

class RenderCommand {
public:
    enum class Result { Rendered, Refused, Cancelled, Failed, Stopped };
    struct Outcome {
        Result result;
        QString refusal; // with Refused: why, for the front end to show
        QString folder; // the destination chosen; empty when the render got no destination
    };

    // `video` may be null where no movies can be made; "VITC out" then makes none. The settings
    // are read (the level, the movie settings), never written.
    RenderCommand(
        const Prefs& prefs, Feedback& feedback, RenderDestination& destination, VideoRenderStep* video);

    // Renders `todolist` as `request` asks. A level, movie setting or clip names the render
    // cannot use are refused before anything is written; in "All in one file" mode clips that
    // are not back to back get a notice first. In "All in one file" mode the chosen name becomes
    // the first clip's `barename`; nothing else in the list changes. The run itself walks a
    // copy of the list, so changes made while it runs (the status line processes events)
    // cannot disturb it. A call while a render runs, its own LTC run or the video step's
    // encodes, is refused.
    Outcome render_clips(ClipList& todolist, const RenderRequest& request);

    // "All in one file" switched while a render runs: the LTC run follows it from its next
    // clip, and the movies, which start after it, follow it too.
    void followAllInOne(bool allInOne) { allInOne_ = allInOne; }

    bool running() const;
    // Stops the running render, its LTC run at the next frame (render_clips then returns
    // Stopped) or its movies at once. Complete files stay, the one being written is removed,
    // and the status line says what was kept.
    void stop();

    // The files the last render that got past its checks was to make, in order.
    const QStringList& outputs() const { return outputs_; }

    // What the status line says after a stop.
    static QString stoppedMessage(const StoppedRender& stopped);

    // The texts of two refusals, which name the window's check boxes; a front end without
    // them names its own controls.
    struct RefusalTexts {
        QString mixedRates = QStringLiteral(
            "You cannot have different framerates with VITC out!\nUncheck \"All in one file\"!");
        QString nothingToMake
            = QStringLiteral("Both LTC out and VITC out are disabled!\nCheck at least one!");
        QString clashAdvice = QStringLiteral(
            "The numbers are the rows of the clip list: double-click a clip's name there to rename "
            "it, or select the clip and press Delete to remove it. Nothing was rendered.");
    };
    void setRefusalTexts(const RefusalTexts& texts) { texts_ = texts; }

    // The last path component without a ".wav" or ".mov" ending (any case); leading dots start
    // no extension, and other dots stay ("v1.2_day").
    static QString stem(const QString& path);

    // Empty when every clip writes files of its own; otherwise a message naming the clips
    // whose files would overwrite each other, by their numbers in the list, then `advice`.
    // Names are compared as fileNameKey compares them.
    static QString clashingNames(const ClipList& clips, const QString& advice);
    // Empty when every clip's name with its extension fits a file name (255 bytes); otherwise a
    // message naming the clips whose files could not be opened.
    static QString tooLongNames(const ClipList& clips);

private:
    // The folder chosen, or an empty text when the user cancelled.
    QString chooseDestination(ClipList& todolist, const QString& startFolder);
    // The first reason `todolist` cannot be rendered as asked; empty when it can.
    QString refusal(const ClipList& todolist, const RenderRequest& request);
    // The files this render will write into the folder chosen; `movies` when a video step makes them.
    QStringList plannedOutputs(const ClipList& clips, const RenderRequest& placed, bool movies) const;

    const Prefs& prefs_;
    Feedback& feedback_;
    RenderDestination& destination_;
    VideoRenderStep* video_;
    bool renderingLtc_ = false;
    bool stopRequested_ = false;
    bool allInOne_ = false; // the running render's
    QStringList ltcFiles_; // completed by this render's LTC run
    QStringList outputs_;
    RefusalTexts texts_;
};
