#pragma once
// Real files for the verification tests: made by the real pulsewright-render, reshaped by the
// real FFmpeg, or encoded by libltc, an LTC writer that is not ours.

#include <QString>
#include <QStringList>

#include <cstdint>

// Runs a program to its end; false (with its error output as a test message) unless it
// exits with 0.
bool runsCleanly(const QString& program, const QStringList& arguments);

// Renders one clip (RATE,IN,DURATION,USERBITS) with pulsewright-render into `folder` under
// `name` and gives the path of the file with that suffix ("wav" or "mov"); `settings` are
// --set KEY=VALUE pairs.
QString renderClip(const QString& folder, const QString& clip, const QString& name, const QString& suffix,
    const QStringList& settings = {});

// A movie of one clip with VITC and, as its sound track, its LTC.
QString renderMovie(const QString& folder, const QString& rate, const QString& codec, const QString& name);

bool ffmpeg(const QStringList& arguments);

// Copies `count` bytes of the file from `from` over the bytes at `to`.
bool copyBytesOver(const QString& path, qint64 from, qint64 to, qint64 count);
// Writes a 64-bit little-endian value at `offset`.
bool writeLittle64(const QString& path, qint64 offset, int64_t value);

// `frames` frames of libltc's own LTC, 16-bit mono at 48 kHz from 10:00:00:00 (first frame
// at sample 0, user bits 1A2B3C4D as libltc lays out the number 0x1A2B3C4D), in a Broadcast
// WAVE file whose time reference is exact.
bool writeLibltcWave(const QString& path, double fps, bool dropFrame, int frames);
