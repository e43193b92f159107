#pragma once
// Where ready-made FFmpeg builds come from. Their publishers serve a SHA-256 checksum file beside
// every archive, at the archive's address plus ".sha256"; nothing is extracted before the
// archive matches it.

#include <QUrl>

struct FFmpegSources {
    QUrl macFFprobe; // zip, one member "ffprobe"
    QUrl macFFmpeg; // zip, one member "ffmpeg"
    QUrl windowsEssentials; // zip, members ending in "ffmpeg.exe" and "ffprobe.exe" in sub-folders
    QUrl windowsFull; // 7-Zip archive of the full build, the same executables inside

    // Plain HTTP is refused everywhere, except on the loopback interface when this is set.
    // Only the tests set it, to talk to the server they start on 127.0.0.1; no address that
    // leaves the machine ever gets through without TLS.
    bool plainHttpOnLoopback = false;

    // The publishers' HTTPS addresses of the latest release builds; the macOS builds for the
    // processor this program was built for.
    static FFmpegSources defaults();
};
