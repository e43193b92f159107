#pragma once
// A FindFFmpeg in a throw-away folder, whose builds come from a server on 127.0.0.1:
// "/mac/ffprobe.zip", "/mac/ffmpeg.zip", "/win/essentials.zip" and "/win/full.7z", each with
// its checksum file at the same path plus ".sha256". Its scripted dialogs are installed for its
// lifetime.

#include "local_http_server.h"
#include "prefs/prefs.h"
#include "scripted_dialogs.h"
#include "window/find_ffmpeg.h"

#include <QTemporaryDir>

#include <memory>

class FindFFmpegSetup {
public:
    FindFFmpegSetup();

    // Prefs of that platform pointing at a working program, so the discovery stays silent.
    Prefs& prefsFor(const QString& systemName);
    // Prefs of that platform with FFmpeg and FFprobe at their defaults, where nothing is.
    Prefs& prefsFor(const Platform& platform);
    // Runs the discovery; "7za.exe" is looked for in the resource folders.
    std::unique_ptr<FindFFmpeg> findFFmpeg(const QStringList& resourceFolders = {});
    // Serves the archive, and its checksum file unless that is null.
    void serveArchive(const QString& path, const QByteArray& archive, const QByteArray& checksumFile);

    QString temp(const QString& name) const;
    QString installFolder() const;

    QTemporaryDir root;
    LocalHttpServer server;
    ScriptedDialogs dialogs;
    std::unique_ptr<Prefs> prefs;
    QString working; // a program that answers the probe
};
