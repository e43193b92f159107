/*
 * Renders the queued movies one after another, each by a run of FFmpeg that reads raw grey frames
 * from its standard input and writes a temporary file. start() leads through createclip() to
 * renderqtalpha(); from there signals of the process and of the frame queue drive feedFrames() and
 * readStdOutput() until renderdone() or ffmpegNotStarted() closes the run. The movie being encoded
 * stays at the head of queue_ until its run has ended. Status messages can run pending events, so
 * a run may end inside a call that sends one; process_ and encodeSerial_ tell whether it is still
 * the same run.
 */
#include "vitc_renderer.h"

#include "base/feedback.h"
#include "base/std_text.h"
#include "base/unfinished_work.h"
#include "encode_arguments.h"
#include "ffmpeg_output.h"
#include "timecode/timecode.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTimer>

#include <csignal>
#include <mutex>

namespace {

// The renderer at work, one for the whole program: set by start(), cleared by finish(), stop() or
// the destructor.
VitcRenderer* running = nullptr;

// Characters kept of FFmpeg's output, and of a line not yet ended, so a long run cannot fill
// memory.
constexpr int outputTailLength = 4096;

// A write into the pipe of an FFmpeg that has ended must fail with an error we report, not
// end the program with SIGPIPE.
void ignoreBrokenPipes()
{
#ifdef SIGPIPE
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
#endif
}

// At most one message per five seconds of timecode: seconds a multiple of 5, frames 00.
bool fiveSecondMark(const TimecodeDigits& label)
{
    // 00:00:10:00 passes, 00:00:12:00 and 00:00:10:01 do not. In drop-frame timecode a label such
    // as 00:01:00;00 does not exist, so that mark passes without a message.
    return label.seconds % 5 == 0 && static_cast<int64_t>(label.frames) == 0;
}

} // namespace

VitcRenderer::VitcRenderer(
    MovieSettings settings, QVector<MovieJob> movies, Feedback& feedback, QObject* parent)
    : QObject(parent)
    , settings_(std::move(settings))
    , queue_(std::move(movies))
    , feedback_(feedback)
{
}

VitcRenderer::~VitcRenderer()
{
    killEncode();
    // Another renderer may be the one at work; its mark must stay.
    if (running == this)
        running = nullptr;
}

// Ends the current run without reporting it, and returns whether it had a temporary file to
// discard; false when no process exists.
bool VitcRenderer::killEncode()
{
    if (!process_)
        return false;
    ++encodeSerial_; // a frame feed under way in a status message stops at its next check
    QProcess* killed = std::exchange(process_, nullptr);
    // Otherwise waitForFinished() would emit the end of the process and enter renderdone() with
    // process_ already null.
    killed->disconnect(this);
    killed->kill();
    killed->waitForFinished();
    unfinished_work::removeChild(std::exchange(encoderId_, 0));
    // Not deleted at once: a stop can come from a status message inside a slot that this very
    // process called.
    killed->deleteLater();
    frames_.reset();
    const bool written = !output_.temporaryPath().isEmpty();
    output_.discard();
    return written;
}

// The killed movie is not counted as failed; it goes into removedMovie_, and only if its temporary
// file had been made. `finished` is emitted from the event loop, after this call has returned.
void VitcRenderer::stop()
{
    if (running != this)
        return;
    if (killEncode())
        removedMovie_ = encodingMovie_;
    queue_.clear();
    running = nullptr;
    QTimer::singleShot(0, this, [this] { emit finished(false, failedMovies_); });
}

bool VitcRenderer::busy()
{
    return running != nullptr;
}

Expected<void, QString> VitcRenderer::start()
{
    if (busy())
        return Unexpected(QStringLiteral(
            "A video render is still running. Wait for \"all done\" before you render again."));
    if (queue_.isEmpty())
        return Unexpected(QStringLiteral("No clips to process"));
    ignoreBrokenPipes();
    movieCount_ = queue_.size();
    // Set before createclip(), which clears it again through finish() when no movie can be
    // started.
    running = this;
    createclip();
    return {};
}

// Starts the first movie that can be started. One with a problem, or whose output cannot be
// created, is reported and removed, and the loop goes on to the next; when none is left the render
// finishes.
void VitcRenderer::createclip()
{
    while (!queue_.isEmpty()) {
        const MovieJob& movie = queue_.first();
        QString problem = movie.problem;
        if (problem.isEmpty()) {
            output_ = AtomicOutput(movie.moviePath);
            const Expected<void, QString> created = output_.create();
            if (created) {
                // The start as printed at the clip's rate, whatever separators its text was
                // given with, so that the movie's timecode track says what its VITC and LTC say.
                const FrameRun& first = movie.runs.first();
                const QString tcin = toQt(Timecode::fromFrames(first.rate, first.start).text());
                feedback_.info_status(QStringLiteral("start rendering VITC"));
                renderqtalpha(tcin, movie);
                return;
            }
            problem = QStringLiteral("the movie cannot be written: ") + created.error();
        }
        movieFailed(movie.moviePath, problem);
        queue_.removeFirst();
    }
    finish();
}

void VitcRenderer::renderqtalpha(const QString& tcin, const MovieJob& movie)
{
    ++encodeSerial_;
    encodingMovie_ = movie.moviePath;
    framesSent_ = 0;
    outputTail_.clear();
    partialLine_.clear();
    timecodeComplaint_.clear();
    // The decoder keeps its state between reads, so a UTF-8 character split across two of them
    // still comes out whole.
    decoder_.reset(QTextCodec::codecForName("UTF-8")->makeDecoder());

    process_ = new QProcess(this);
    // FFmpeg writes its messages to standard error; merged, they arrive through readStdOutput().
    process_->setProcessChannelMode(QProcess::MergedChannels);
    connect(
        process_, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, &VitcRenderer::renderdone);
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Reported after start() has returned, so `finished` never comes from inside it. A
        // write error is followed by the end of the run, which reports it.
        if (error == QProcess::FailedToStart)
            QTimer::singleShot(0, this, [this, error] { ffmpegNotStarted(error); });
    });
    connect(process_, &QProcess::readyReadStandardOutput, this, &VitcRenderer::readStdOutput);
    connect(process_, &QProcess::started, this, &VitcRenderer::feedFrames);
    connect(process_, &QProcess::bytesWritten, this, &VitcRenderer::feedFrames);

    // The callback runs on the queue's worker thread, so it only posts a call to this object's own
    // thread.
    frames_ = std::make_unique<FrameQueue>(settings_.painter, movie.runs,
        [this] { QMetaObject::invokeMethod(this, &VitcRenderer::feedFrames, Qt::QueuedConnection); });
    const FrameSettings& size = settings_.painter.settings();
    const Rate& rate = movie.runs.first().rate;
    // Frames times denominator over numerator gives seconds: 300 frames at 30000/1001 last 10.01.
    feedback_.startingFile(movie.moviePath, double(frames_->total()) * rate.denominator() / rate.numerator());
    process_->start(settings_.ffmpeg,
        ffmpegArguments({ size.width, size.height, tcin, rate.row(), movie.moviePath, settings_.codec,
            movie.soundTrack, output_.temporaryPath() }));
    // Known from the fork on: a signal that ends the run kills it even before it runs FFmpeg.
    encoderId_ = process_->processId();
    if (encoderId_ > 0)
        unfinished_work::addChild(encoderId_);
}

// Hands painted frames to FFmpeg until its pipe has enough or the next frame is not ready, and
// never waits. The start of the process, drained bytes and a newly painted frame each call it
// again.
void VitcRenderer::feedFrames()
{
    // A status message below can lead back in here; the inner call would then write a later frame
    // ahead of the one still held.
    if (feeding_ || !process_ || process_->state() != QProcess::Running)
        return;
    feeding_ = true;
    const int serial = encodeSerial_;
    QProcess* const process = process_;
    const qint64 frameBytes
        = qint64(settings_.painter.settings().width) * settings_.painter.settings().height;
    FrameQueue::Frame frame;
    // A frame is added only while less than one is waiting, so under two are buffered: at 1920 ×
    // 1080 the limit is 2,073,600 bytes. take() comes last, because a frame taken and not written
    // would be lost.
    while (framesSent_ < frames_->total() && process->bytesToWrite() < frameBytes && frames_->take(frame)) {
        // The status line lets pending events run: this run may end in there.
        if (frame.firstOfRun && frame.run > 0) // the movie's first clip was announced at its start
            feedback_.info_status(QStringLiteral("start rendering VITC"));
        if (serial == encodeSerial_ && fiveSecondMark(frame.label)) {
            feedback_.progress(encodingMovie_, framesSent_, frames_->total());
            feedback_.info_status(QStringLiteral("rendering @ ") + frame.timecode);
        }
        // The serial is tested first: after a stop, `process` is no longer this run's and frames_
        // is gone. A short write leaves framesSent_ behind the total, which renderdone() reports
        // as a failure.
        if (serial != encodeSerial_ || !process_ || process->write(frame.pixels) != frame.pixels.size())
            break;
        if (++framesSent_ == frames_->total())
            process->closeWriteChannel(); // once FFmpeg has it all: the end of its input
    }
    feeding_ = false;
    if (serial != encodeSerial_) // a new run started in there, its first calls were kept out
        QMetaObject::invokeMethod(this, &VitcRenderer::feedFrames, Qt::QueuedConnection);
}

// Keeps the end of the output for error messages and looks for a timecode complaint in whole lines
// only: of "ab\ncd", "ab" is checked and "cd" waits for the next read. The first complaint is the
// one kept.
QString VitcRenderer::takeOutput(const QByteArray& bytes)
{
    const QString text = decoder_->toUnicode(bytes);
    outputTail_ = (outputTail_ + text).right(outputTailLength);
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    QStringList lines = (partialLine_ + text).split(lineBreak);
    partialLine_ = lines.takeLast().right(outputTailLength);
    for (const QString& line : lines)
        if (timecodeComplaint_.isEmpty() && ignoredTimecode(line))
            timecodeComplaint_ = line.trimmed();
    return text;
}

void VitcRenderer::readStdOutput()
{
    if (!process_)
        return;
    const QString text = takeOutput(process_->readAllStandardOutput());
    // Last: the status line handles pending events, and the run may end in there.
    if (const auto message = progressMessage(text))
        feedback_.info_status(*message);
}

void VitcRenderer::renderdone(int exitCode, QProcess::ExitStatus exitStatus)
{
    QProcess* ended = std::exchange(process_, nullptr);
    unfinished_work::removeChild(std::exchange(encoderId_, 0));
    // The added line break ends the last line, so that it is checked too.
    takeOutput(ended->readAllStandardOutput() + '\n');
    // Worked out before frames_ is released; a frame still in the write buffer counts as not
    // taken.
    const bool allFramesTaken = framesSent_ == frames_->total() && ended->bytesToWrite() == 0;
    ended->deleteLater();
    frames_.reset();

    Expected<void, QString> made = encodeOutcome(exitCode, exitStatus, allFramesTaken);
    // The temporary file becomes the movie only after a good outcome, and a failed commit is
    // reported like a failed encode.
    if (made)
        made = output_.commit();
    if (made) {
        madeMovies_ << encodingMovie_;
        feedback_.info_status(encodingMovie_ + " is done");
    } else {
        output_.discard();
        movieFailed(encodingMovie_, made.error());
    }

    queue_.removeFirst();
    if (queue_.isEmpty())
        finish();
    else
        createclip();
}

// The checks run from the most telling cause to the least. The exit code means something only
// after a normal exit, and even status 0 is not enough: frames, timecode and a file with content
// must be there too.
Expected<void, QString> VitcRenderer::encodeOutcome(
    int exitCode, QProcess::ExitStatus exitStatus, bool allFramesTaken) const
{
    const QString said = lastDiagnostic(outputTail_);
    if (exitStatus != QProcess::NormalExit)
        return Unexpected(QStringLiteral("FFmpeg stopped abnormally: ") + said);
    if (exitCode != 0)
        return Unexpected(QStringLiteral("FFmpeg ended with status %1: %2").arg(exitCode).arg(said));
    if (!allFramesTaken)
        return Unexpected(QStringLiteral("FFmpeg ended before it took every frame: ") + said);
    if (!timecodeComplaint_.isEmpty())
        return Unexpected(QStringLiteral("FFmpeg left out the start timecode: ") + timecodeComplaint_);
    const QFileInfo movie(output_.temporaryPath());
    if (!movie.exists())
        return Unexpected(QStringLiteral("FFmpeg made no movie: ") + said);
    if (movie.size() == 0)
        return Unexpected(QStringLiteral("FFmpeg made an empty movie: ") + said);
    return {};
}

// QProcess emits no `finished` for a program that failed to start, so this does the clean-up of
// renderdone() itself.
void VitcRenderer::ffmpegNotStarted(QProcess::ProcessError)
{
    // A stop may have come between the error and this deferred call.
    if (!process_)
        return;
    QProcess* failed = std::exchange(process_, nullptr);
    unfinished_work::removeChild(std::exchange(encoderId_, 0));
    const QString reason = QStringLiteral("FFmpeg could not be started from \"%1\": %2")
                               .arg(settings_.ffmpeg, failed->errorString());
    failed->deleteLater();
    frames_.reset();
    output_.discard();

    // Every later movie would meet the same program: the queue stops here.
    movieFailed(encodingMovie_, reason);
    // From 1, since the head of the queue has just been reported.
    for (int i = 1; i < queue_.size(); ++i)
        movieFailed(queue_.at(i).moviePath, QStringLiteral("not encoded, the render stopped"));
    queue_.clear();
    finish();
}

void VitcRenderer::movieFailed(const QString& moviePath, const QString& reason)
{
    failedMovies_ << moviePath;
    failureReasons_ << moviePath + ": " + reason;
    feedback_.info_status(moviePath + " failed: " + reason);
}

void VitcRenderer::finish()
{
    running = nullptr;
    const bool allMade = failedMovies_.isEmpty();
    if (allMade) {
        feedback_.info_status(QStringLiteral("all done"));
    } else {
        feedback_.info_status(
            QStringLiteral("done, %1 of %2 movies not made").arg(failedMovies_.size()).arg(movieCount_));
        emit moviesNotMade(QStringLiteral("These movies were not made:\n") + failureReasons_.join('\n'));
    }
    // Deferred, so that `finished` comes after moviesNotMade and never from inside start(), even
    // when every movie fails at once.
    QTimer::singleShot(0, this, [this, allMade] { emit finished(allMade, failedMovies_); });
}
