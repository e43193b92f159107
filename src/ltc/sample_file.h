#pragma once
// An LTC file opened to append one clip: samples gather in a fixed buffer and reach the
// file in large writes, so memory does not grow with the clip and a clip of an hour is a
// few hundred writes. The header's sizes are patched when the clip is complete.

#include "broadcast_wave.h"

#include <QFile>
#include <QString>

#include <memory>

class SampleFile {
public:
    static constexpr int bufferBytes = 1 << 20;

    explicit SampleFile(const QString& fileName);

    // Opens the existing file at its end, or gives the reason it cannot.
    Expected<void, QString> open();
    // Where the file ended when the clip began.
    qint64 clipStart() const { return clipStart_; }

    // Room for `bytes` more bytes in the buffer, written out first when it is short.
    // Null when the write fails; finish() then gives the reason.
    char* reserve(int bytes);
    void commit(int bytes) { used_ += bytes; }

    // Writes what is buffered and the header's sizes, and closes the file; or the reason of
    // the first write that failed.
    Expected<void, QString> finish();

private:
    bool flush();
    bool fail(const QString& reason);

    QFile file_;
    wav::Layout layout_ = wav::Layout::Riff;
    qint64 clipStart_ = 0;
    std::unique_ptr<char[]> buffer_; // bufferBytes, left uninitialised: every byte is written before use
    int used_ = 0;
    QString failure_; // of a write whose caller only learns that it failed
};
