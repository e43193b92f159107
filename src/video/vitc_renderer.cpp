#include "vitc_renderer.h"

#include "clips/feedback.h"
#include "encode_arguments.h"
#include "ffmpeg_output.h"
#include "paint_frames.h"
#include "prefs/prefs.h"
#include "timecode/timecode.h"

#include <QDir>
#include <QSaveFile>
#include <QTextCodec>
#include <QTimer>

namespace {

VitcRenderer* running = nullptr;

// Frames painted between two looks at the status line; a "rendering @ " frame always starts
// a new batch, so its message comes after every earlier frame has been written.
constexpr int batchLimit = 64;
constexpr int outputTailLength = 4096;

} // namespace

VitcRenderer::VitcRenderer(
    ClipList clips, Prefs& prefs, QString destination, Feedback& feedback, QObject* parent)
    : QObject(parent)
    , queue_(std::move(clips))
    , prefs_(prefs)
    , destination_(std::move(destination))
    , feedback_(feedback)
    , tempfolder_(prefs.platform().join(prefs.platform().tempFolder, QStringLiteral("vitc_tmp")))
{
}

VitcRenderer::~VitcRenderer()
{
    if (process_) {
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished();
    }
    if (running == this) {
        removeTempfolder();
        running = nullptr;
    }
}

bool VitcRenderer::busy()
{
    return running != nullptr;
}

bool VitcRenderer::start()
{
    if (busy()) {
        feedback_.warnuser(QStringLiteral(
            "A video render is still running. Wait for \"all done\" before you render again."));
        return false;
    }
    if (queue_.isEmpty()) {
        feedback_.warnuser(QStringLiteral("No clips to process"));
        return false;
    }
    codec_ = prefs_.text(QStringLiteral("codec"));
    if (!codecArguments(codec_)) {
        feedback_.warnuser(
            QStringLiteral("Unknown codec \"%1\": choose PNG, RLE, ProRes LT or H264.").arg(codec_));
        return false;
    }
    QString problem;
    painter_ = FramePainter::setup(prefs_, &problem);
    if (!painter_) {
        feedback_.warnuser(problem);
        return false;
    }
    allinone_ = prefs_.flag(QStringLiteral("allinone"));
    withLtc_ = prefs_.flag(QStringLiteral("addLTCtoVITC"));
    ffmpeg_ = prefs_.text(QStringLiteral("FFmpeg"));
    movieCount_ = allinone_ ? 1 : queue_.size();
    running = this;
    createclip();
    return true;
}

QString VitcRenderer::moviePath(const Ltc_clip& clip) const
{
    return prefs_.platform().join(destination_, clip.barename + ".mov");
}

QString VitcRenderer::imagePath(const Ltc_clip& clip, int64_t frame) const
{
    return prefs_.platform().join(tempfolder_, clip.sys + clip.ub + QString::number(frame) + ".png");
}

void VitcRenderer::createclip()
{
    while (!queue_.isEmpty()) {
        const Ltc_clip& first = queue_.first();
        const QString movie = moviePath(first);
        const int clipsInMovie = allinone_ ? queue_.size() : 1;
        QString error;
        QByteArray entries;
        bool ready = QDir().mkpath(tempfolder_);
        if (!ready)
            error = QStringLiteral("the temporary folder %1 could not be made").arg(tempfolder_);
        for (int i = 0; ready && i < clipsInMovie; ++i)
            ready = makeClipFrames(queue_.at(i), entries, &error);
        if (ready && writeConcatList(entries, &error)) {
            renderqtalpha(prefs_.platform().join(tempfolder_, QStringLiteral("catfile.txt")), first.tcin,
                first.sys, movie);
            return;
        }
        movieFailed(movie, error);
        removeTempfolder();
        queue_.erase(queue_.begin(), queue_.begin() + clipsInMovie);
    }
    finish();
}

bool VitcRenderer::makeClipFrames(const Ltc_clip& clip, QByteArray& concatList, QString* error)
{
    int64_t start = 0;
    int64_t count = 0;
    try {
        start = Timecode(clip.sys.toStdString(), clip.tcin.toStdString()).frame_number();
        count = Timecode(clip.sys.toStdString(), clip.dur.toStdString()).frame_number();
    } catch (const TimecodeError& e) {
        *error = QStringLiteral("the clip %1 has no usable timecode: %2").arg(clip.barename, e.what());
        return false;
    }

    feedback_.info_status(QStringLiteral("start rendering VITC"));
    QVector<FrameImage> batch;
    auto paintBatch = [&] {
        const QString failure = paintFrames(*painter_, clip.ub, batch);
        if (!failure.isEmpty()) {
            *error = QStringLiteral("a frame image could not be written: ") + failure;
            return false;
        }
        for (const FrameImage& frame : batch)
            concatList += concatEntry(frame.path);
        batch.clear();
        return true;
    };

    Timecode frame(clip.sys.toStdString(), start);
    for (int64_t k = 0; k < count; ++k, frame.next()) {
        const QString tc = QString::fromStdString(frame.text());
        const bool fiveSecondMark
            = tc.midRef(6, 2).toInt() % 5 == 0 && tc.midRef(9, 2) == QLatin1String("00");
        if ((fiveSecondMark || batch.size() == batchLimit) && !paintBatch())
            return false;
        if (fiveSecondMark)
            feedback_.info_status(QStringLiteral("rendering @ ") + tc);
        batch.append({ tc, imagePath(clip, start + k) });
    }
    return paintBatch();
}

bool VitcRenderer::writeConcatList(const QByteArray& entries, QString* error)
{
    QSaveFile list(prefs_.platform().join(tempfolder_, QStringLiteral("catfile.txt")));
    if (list.open(QIODevice::WriteOnly) && list.write(entries) == entries.size() && list.commit())
        return true;
    *error = QStringLiteral("the list %1 could not be written: %2").arg(list.fileName(), list.errorString());
    return false;
}

void VitcRenderer::renderqtalpha(
    const QString& catfile, const QString& tcin, const QString& sys, const QString& moviePath)
{
    encodingMovie_ = moviePath;
    outputTail_.clear();
    decoder_.reset(QTextCodec::codecForName("UTF-8")->makeDecoder());

    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    connect(
        process_, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, &VitcRenderer::renderdone);
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Reported after start() has returned, so `finished` never comes from inside it.
        if (error == QProcess::FailedToStart)
            QTimer::singleShot(0, this, [this, error] { ffmpegNotStarted(error); });
    });
    connect(process_, &QProcess::readyReadStandardOutput, this, &VitcRenderer::readStdOutput);
    process_->start(ffmpeg_, ffmpegArguments({ catfile, tcin, sys, moviePath, codec_, withLtc_ }));
}

void VitcRenderer::readStdOutput()
{
    if (!process_)
        return;
    const QString text = decoder_->toUnicode(process_->readAllStandardOutput());
    outputTail_ = (outputTail_ + text).right(outputTailLength);
    // Last: the status line handles pending events, and the run may end in there.
    if (const auto message = progressMessage(text))
        feedback_.info_status(*message);
}

void VitcRenderer::renderdone(int exitCode, QProcess::ExitStatus exitStatus)
{
    QProcess* ended = std::exchange(process_, nullptr);
    outputTail_ += decoder_->toUnicode(ended->readAllStandardOutput());
    ended->deleteLater();
    removeTempfolder();

    if (exitStatus != QProcess::NormalExit)
        movieFailed(encodingMovie_, QStringLiteral("FFmpeg stopped abnormally"));
    else if (exitCode != 0)
        movieFailed(encodingMovie_,
            QStringLiteral("FFmpeg ended with status %1: %2").arg(exitCode).arg(lastDiagnostic(outputTail_)));

    queue_.erase(queue_.begin(), allinone_ ? queue_.end() : queue_.begin() + 1);
    if (queue_.isEmpty())
        finish();
    else
        createclip();
}

void VitcRenderer::ffmpegNotStarted(QProcess::ProcessError)
{
    if (!process_)
        return;
    QProcess* failed = std::exchange(process_, nullptr);
    const QString reason
        = QStringLiteral("FFmpeg could not be started from \"%1\": %2").arg(ffmpeg_, failed->errorString());
    failed->deleteLater();
    removeTempfolder();

    // Every later movie would meet the same program: the queue stops here.
    movieFailed(encodingMovie_, reason);
    const int untouched = allinone_ ? 0 : queue_.size() - 1;
    for (int i = queue_.size() - untouched; i < queue_.size(); ++i)
        movieFailed(moviePath(queue_.at(i)), QStringLiteral("not encoded, the render stopped"));
    queue_.clear();
    finish();
}

void VitcRenderer::movieFailed(const QString& moviePath, const QString& reason)
{
    failedMovies_ << moviePath;
    failureReasons_ << moviePath + ": " + reason;
    feedback_.info_status(moviePath + " failed: " + reason);
}

void VitcRenderer::removeTempfolder()
{
    QDir(tempfolder_).removeRecursively();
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
        feedback_.warnuser(QStringLiteral("These movies were not made:\n") + failureReasons_.join('\n'));
    }
    QTimer::singleShot(0, this, [this, allMade] { emit finished(allMade, failedMovies_); });
}
