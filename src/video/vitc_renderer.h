#pragma once
// Makes the VITC movies: paints one PNG per frame into "vitc_tmp" in the system's temporary
// folder, lists them in "catfile.txt" for FFmpeg's concat reader and runs FFmpeg, which
// encodes a QuickTime movie per clip (one after another) or one for the whole list.
//
// Usage (GUI thread, with a running event loop):
//     if (VitcRenderer::busy()) ...               // refuse a second render, LTC run included
//     auto* renderer = new VitcRenderer(clips, prefs, folder, feedback);
//     QObject::connect(renderer, &VitcRenderer::finished, renderer, &QObject::deleteLater);
//     renderer->start();                           // false: refused, a message was shown
//
// start() paints the first clip and starts FFmpeg; the encodes go on through the event loop,
// and `finished` is emitted once, never from inside start(). The text is painted with the
// system's fonts, so the program needs a QGuiApplication; without a display it runs on the
// "offscreen" platform (QT_QPA_PLATFORM=offscreen).

#include "clips/ltc_clip.h"
#include "frame_painter.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

#include <memory>
#include <optional>

class Feedback;
class Prefs;
class QTextDecoder;

class VitcRenderer : public QObject {
    Q_OBJECT
public:
    // Takes its own copy of the clips; `prefs` and `feedback` must outlive the renderer.
    // The movies go into `destination`; with "All in one file" the one movie is named after
    // the first clip's barename.
    VitcRenderer(
        ClipList clips, Prefs& prefs, QString destination, Feedback& feedback, QObject* parent = nullptr);
    // Stops a running encode and removes the temporary folder.
    ~VitcRenderer() override;

    // Set-up, the first clip's frames and the first FFmpeg run. Refused, with a message, when
    // another render is running, the list is empty, the codec is unknown or the frame size is
    // not usable; then `finished` does not follow.
    bool start();

    // True from an accepted start() until its last movie has ended (just before `finished`):
    // the frames in "vitc_tmp" belong to it.
    static bool busy();

signals:
    // allMade is false when any movie was not made; failedMovies are their paths.
    void finished(bool allMade, const QStringList& failedMovies);

private:
    void createclip();
    // Paints one clip's frames into the temporary folder, adding their concat entries.
    bool makeClipFrames(const Ltc_clip& clip, QByteArray& concatList, QString* error);
    bool writeConcatList(const QByteArray& entries, QString* error);
    void renderqtalpha(
        const QString& catfile, const QString& tcin, const QString& sys, const QString& moviePath);
    void readStdOutput();
    void renderdone(int exitCode, QProcess::ExitStatus exitStatus);
    void ffmpegNotStarted(QProcess::ProcessError error);
    void movieFailed(const QString& moviePath, const QString& reason);
    void removeTempfolder();
    void finish();

    QString moviePath(const Ltc_clip& clip) const;
    QString imagePath(const Ltc_clip& clip, int64_t frame) const;

    ClipList queue_;
    Prefs& prefs_;
    QString destination_;
    Feedback& feedback_;
    QString tempfolder_;

    // Taken at start(): a render keeps one frame size, codec and mode from its first frame to
    // its last movie.
    std::optional<FramePainter> painter_;
    bool allinone_ = false;
    bool withLtc_ = false;
    QString codec_;
    QString ffmpeg_;

    QProcess* process_ = nullptr;
    QString encodingMovie_;
    std::unique_ptr<QTextDecoder> decoder_;
    QString outputTail_;
    int movieCount_ = 0;
    QStringList failedMovies_;
    QStringList failureReasons_;
};
