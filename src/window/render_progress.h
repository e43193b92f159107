#pragma once
// The render's progress in the status bar: a bar over the whole render and a line with the
// clip being written ("clip 3 of 24"), its file and the time left. Shown while a render
// runs, hidden otherwise.

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;

class RenderProgress : public QWidget {
    Q_OBJECT
public:
    explicit RenderProgress(QWidget* parent = nullptr);

    // A render that writes `files` (LTC files first, then movies) begins.
    void begin(const QStringList& files);
    // The figures of the file being written.
    void progress(const QString& file, qint64 framesDone, qint64 framesTotal);
    void end();
    bool active() const { return !files_.isEmpty(); }

    QString text() const;
    int percent() const;

private:
    QProgressBar* bar_;
    QLabel* label_;
    QStringList files_;
    QElapsedTimer clock_;
};
