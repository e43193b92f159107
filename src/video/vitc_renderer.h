#pragma once
// Makes the VITC movies: runs FFmpeg, which encodes a QuickTime movie per clip (one after
// another) or one for the whole list, and feeds it the frames as raw grey pictures through its
// standard input, painted on worker threads a few frames ahead. Nothing is written but the
// movies: no frame files, no temporary folder, so renders in two processes stay apart.
//
// Usage (GUI thread, with a running event loop):
//     if (VitcRenderer::busy()) ...               // refuse a second render, LTC run included
//     auto* renderer = new VitcRenderer(settings, movies, feedback);
//     QObject::connect(renderer, &VitcRenderer::finished, renderer, &QObject::deleteLater);
//     if (const auto started = renderer->start(); !started) ...  // refused: started.error()
//
// start() starts FFmpeg for the first movie; the frames and the encodes go on through the
// event loop, and `finished` is emitted once, never from inside start(). FFmpeg writes each
// movie under a temporary name beside it (AtomicOutput), renamed to the movie's name only when
// FFmpeg took every frame, ended with status 0, kept the start timecode and left a file that is
// not empty; a movie that failed part-way is removed. The text is painted with the
// system's fonts, so the program needs a QGuiApplication; without a display it runs on the
// "offscreen" platform (QT_QPA_PLATFORM=offscreen).

#include "base/atomic_output.h"
#include "frame_queue.h"
#include "movie_job.h"
#include "timecode/expected.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

#include <memory>

class Feedback;
class QTextDecoder;

class VitcRenderer : public QObject {
    Q_OBJECT
public:
    // Makes the movies in order; `feedback` must outlive the renderer.
    VitcRenderer(
        MovieSettings settings, QVector<MovieJob> movies, Feedback& feedback, QObject* parent = nullptr);
    // Stops a running encode and removes its partial movie.
    ~VitcRenderer() override;

    // The first FFmpeg run. Refused, with the message, when another render is running or there
    // is no movie to make; then `finished` does not follow.
    Expected<void, QString> start();

    // True from an accepted start() until its last movie has ended (just before `finished`):
    // FFmpeg may still be reading the LTC files.
    static bool busy();

    // Ends the render now: FFmpeg is killed and the movie it was writing removed; movies
    // already made stay and no further one starts. `finished` follows, without a message.
    void stop();
    // The movies made so far, and the unfinished one a stop removed.
    const QStringList& madeMovies() const { return madeMovies_; }
    const QString& removedMovie() const { return removedMovie_; }

signals:
    // The message that names every movie not made, with its reason: emitted as the last
    // movie ends, after the status line that counts them and before `finished`. A stop
    // has none.
    void moviesNotMade(const QString& message);
    // allMade is false when any movie was not made; failedMovies are their paths.
    void finished(bool allMade, const QStringList& failedMovies);

private:
    void createclip();
    void renderqtalpha(const QString& tcin, const MovieJob& movie);
    // Writes painted frames while FFmpeg's input holds less than a frame, then waits for
    // FFmpeg to take them (bytesWritten) or for the painters (frameReady).
    void feedFrames();
    void readStdOutput();
    // Keeps the tail of FFmpeg's output and looks at each whole line; returns the text.
    QString takeOutput(const QByteArray& bytes);
    void renderdone(int exitCode, QProcess::ExitStatus exitStatus);
    // Whether FFmpeg made the movie that just ended, or why not.
    Expected<void, QString> encodeOutcome(
        int exitCode, QProcess::ExitStatus exitStatus, bool allFramesTaken) const;
    void ffmpegNotStarted(QProcess::ProcessError error);
    void movieFailed(const QString& moviePath, const QString& reason);
    // Kills a running encode and removes its partial movie; true when a file was removed.
    bool killEncode();
    void finish();

    // A render keeps one frame size and codec from its first frame to its last movie.
    const MovieSettings settings_;
    QVector<MovieJob> queue_;
    Feedback& feedback_;

    // The movie being encoded.
    QProcess* process_ = nullptr;
    qint64 encoderId_ = 0; // its process id, while it runs
    std::unique_ptr<FrameQueue> frames_;
    int64_t framesSent_ = 0;
    bool feeding_ = false;
    QString encodingMovie_;
    int encodeSerial_ = 0; // tells a run from the one before it
    AtomicOutput output_; // what FFmpeg writes
    std::unique_ptr<QTextDecoder> decoder_;
    QString outputTail_;
    QString partialLine_;
    QString timecodeComplaint_; // FFmpeg's line saying it left the timecode out

    int movieCount_ = 0;
    QStringList failedMovies_;
    QStringList failureReasons_;
    QStringList madeMovies_;
    QString removedMovie_;
};
