#pragma once
// The texts of the download dialog.

#include <QString>

// By the end of the target's name: "ffmpeg.zip", "ffprobe.zip", or both programs otherwise.
QString downloadPrefix(const QString& target);

// Shown before chunk number `chunksWritten` (counting from 0) is written: the whole part of
// chunksWritten × 100 / (contentLength / 8192), then "%", so a body of ten full chunks shows
// 0, 10, ..., 90. Without a content length there is no percentage: the bytes written so far.
QString progressText(const QString& prefix, qint64 chunksWritten, qint64 bytesWritten, qint64 contentLength);
