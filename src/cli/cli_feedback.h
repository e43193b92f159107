#pragma once
// What the command-line renderer tells its user, on standard error: the window's messages
// prefixed by their source, and progress as an updating line on a terminal. A pipe or a log
// file gets lines worth keeping: one per finished file, and for files over a minute long one
// per tenth written.

#include "base/feedback.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

class CliFeedback : public Feedback {
public:
    enum class Progress { None, Lines, UpdatingLine };

    explicit CliFeedback(Progress progress, FILE* stream = stderr);
    ~CliFeedback() override;

    // Where the next messages come from ("--ale list.ale"); empty for none.
    void setSource(const QString& source) { source_ = source; }
    // Messages that refused something (a clip, a row, a media file); warnings do not count.
    int refusals() const { return refusals_; }
    // Takes back the refusals after the first `count`: their source was accepted all the same.
    void acceptRefusalsAfter(int count) { refusals_ = qMin(refusals_, count); }

    void info_status(const QString& text) override;
    void warnuser(const QString& message, const QString& kind = QStringLiteral("Warning")) override;
    void progress(const QString& file, qint64 framesDone, qint64 framesTotal) override;
    void startingFile(const QString& file, double seconds) override;
    // Ends an updating line, so that what follows starts on a line of its own.
    void endLine();

private:
    void printLine(const QString& text);
    void updateLine(const QString& text);
    void updatingProgress(const QString& file, qint64 framesDone, qint64 framesTotal);
    void tenthsProgress(const QString& file, qint64 framesDone, qint64 framesTotal);
    void error(const QString& text);

    Progress progress_;
    FILE* stream_;
    QString source_;
    int refusals_ = 0;
    bool lineOpen_ = false;
    QString progressFile_;
    qint64 lastDone_ = -1;
    bool stepsShown_ = false; // the file being written is long enough for lines per tenth
    int lastTenth_ = 0;
    QElapsedTimer fileTimer_;
};
