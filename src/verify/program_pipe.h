#pragma once
// Runs FFmpeg or FFprobe and reads what it writes to standard output as it comes, in pieces,
// so a movie of any length passes through a buffer of one picture.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

class ProgramPipe {
public:
    ProgramPipe(const QString& program, const QStringList& arguments);
    ~ProgramPipe();
    ProgramPipe(const ProgramPipe&) = delete;
    ProgramPipe& operator=(const ProgramPipe&) = delete;

    static constexpr int notStarted = -2;

    bool started() const { return started_; }
    // Fills `size` bytes; false at the end of the output before they are all there.
    bool readExactly(char* data, qint64 size);
    // Up to `size` bytes, 0 at the end of the output.
    qint64 readSome(char* data, qint64 size);
    // Waits for the end; the program's exit status, -1 when it crashed, notStarted.
    int finish();
    QString errorText() const { return QString::fromUtf8(errors_).trimmed(); }

private:
    bool waitForData();

    QProcess process_;
    QByteArray errors_;
    bool started_ = false;
};

// Runs a program to its end and gives its standard output; empty when it could not start
// (*exitCode is then ProgramPipe::notStarted).
QByteArray programOutput(const QString& program, const QStringList& arguments, int* exitCode = nullptr);
