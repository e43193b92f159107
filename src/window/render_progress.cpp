/*
 * Shows how far a render has come, as a bar and a line of text. The caller starts with begin,
 * which stores the file list and restarts the clock; progress finds its file in that list and
 * works out both displays from its position. A file not in the list, or a total of zero, leaves
 * the display as it was.
 */
#include "render_progress.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTime>

namespace {

constexpr int barSteps = 1000;

QString timeLeft(qint64 seconds)
{
    const QTime t = QTime(0, 0).addSecs(int(seconds));
    // 75 seconds read "1:15", 3725 read "1:02:05".
    return seconds >= 3600 ? t.toString(QStringLiteral("h:mm:ss")) : t.toString(QStringLiteral("m:ss"));
}

} // namespace

RenderProgress::RenderProgress(QWidget* parent)
    : QWidget(parent)
    , bar_(new QProgressBar(this))
    , label_(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_, 1);
    layout->addWidget(bar_);
    bar_->setRange(0, barSteps);
    bar_->setFixedWidth(200);
    bar_->setTextVisible(false);
    hide();
}

void RenderProgress::begin(const QStringList& files)
{
    files_ = files;
    clock_.start();
    bar_->setValue(0);
    label_->clear();
    show();
}

void RenderProgress::progress(const QString& file, qint64 framesDone, qint64 framesTotal)
{
    const int index = files_.indexOf(file);
    if (index < 0 || framesTotal <= 0)
        return;
    // Clips count within their kind: the LTC files, then the movies.
    const QString suffix = QFileInfo(file).suffix();
    // With a.wav, b.wav and a.mov, the movie is clip 1 of 1, though it stands third in the list.
    int number = 0;
    int ofKind = 0;
    for (int i = 0; i < files_.size(); ++i) {
        if (QFileInfo(files_.at(i)).suffix() != suffix)
            continue;
        ++ofKind;
        if (i <= index)
            ++number;
    }
    // Each file weighs the same whatever its length: halfway through the third of four gives (2 +
    // 0.5) / 4 = 0.625, bar step 625.
    const double done = (index + double(framesDone) / framesTotal) / files_.size();
    bar_->setValue(int(done * barSteps));
    QString line = QStringLiteral("%1 clip %2 of %3: %4")
                       .arg(suffix == QLatin1String("wav") ? QStringLiteral("LTC") : QStringLiteral("Movie"))
                       .arg(number)
                       .arg(ofKind)
                       .arg(QFileInfo(file).fileName());
    const qint64 elapsed = clock_.elapsed();
    // Assumes the rest runs at the pace so far: 30 s spent at 0.25 done gives 30 * 0.75 / 0.25 =
    // 90 s left. The thresholds also keep the division away from zero.
    if (done > 0.01 && elapsed > 1000)
        line += QStringLiteral(", %1 left").arg(timeLeft(qint64(elapsed * (1 - done) / done / 1000)));
    label_->setText(line);
}

void RenderProgress::end()
{
    // The empty list makes active() false; text() keeps the last line until the next begin.
    files_.clear();
    hide();
}

QString RenderProgress::text() const
{
    return label_->text();
}

int RenderProgress::percent() const
{
    return bar_->value() * 100 / barSteps;
}
