#pragma once
// Finds FFmpeg and FFprobe for video output: probes the paths in the preferences, offers to
// download and install them when either fails, and lets the user pick FFmpeg by hand.
//
// How the main window uses it:
//   init_ff_test (when "VITC out" is switched on, before the setting flips):
//       findff = std::make_unique<FindFFmpeg>(this, prefs, context);   // runs the discovery
//   pickFFmpeg ("Setup" > "Pick FFmpeg", at any time, also before any discovery):
//       if (!findff)
//           findff = FindFFmpeg::withoutDiscovery(this, prefs, context);
//       findff->pickFFmpeg();

#include "base/app_context.h"
#include "ffmpeg/ffmpeg_sources.h"
#include "prefs/settings_schema.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class Prefs;
class QTemporaryDir;
class QWidget;
class downloadinfo;

class FindFFmpeg {
public:
    // The parent carries the message boxes, the file chooser and the download dialog; the
    // preferences' platform decides which builds apply and where they go; the context finds
    // the shipped "7za.exe". Runs the discovery at once.
    FindFFmpeg(
        QWidget* parent, Prefs& prefs, AppContext context, FFmpegSources sources = FFmpegSources::defaults());
    // The same, without the discovery: for the picker, which needs none.
    static std::unique_ptr<FindFFmpeg> withoutDiscovery(
        QWidget* parent, Prefs& prefs, AppContext context, FFmpegSources sources = FFmpegSources::defaults());
    ~FindFFmpeg();

    // True when the program at the path works; see programAnswersVersion.
    bool tryFFmpeg(const QString& path) const;
    // A Yes/No question; true only for Yes. Any defaultButton but "Yes" makes No the default.
    bool askuser(const QString& message, const QString& title = QStringLiteral("Warning"),
        const QString& defaultButton = QStringLiteral("Yes"));
    void warnuser(const QString& message, const QString& title = QStringLiteral("Warning"));

    // Lets the user choose FFmpeg; FFprobe is looked for beside it.
    void pickFFmpeg();
    // Fetches and installs the builds for this platform, then probes both preferences.
    void downloadFFmpeg();
    // Saves the body at the address to the target file; false (after telling the user why)
    // unless all of it arrived and was written. A partial file is deleted. arrivedFrom, when
    // given, gets the address the body came from after redirects.
    bool download(const QUrl& address, const QString& target, QUrl* arrivedFrom = nullptr);

private:
    struct NoDiscovery { };
    FindFFmpeg(QWidget* parent, Prefs& prefs, AppContext context, FFmpegSources sources, NoDiscovery);

    void discover();
    bool installForMac();
    bool installMacProgram(const QUrl& source, const QString& name, SettingKey preference);
    bool installForWindows();
    bool installFromEssentials(const QString& archive);
    bool installFromFull(const QString& archive);
    // Copies the archive into the folder and returns the copy when it matches the checksum
    // served beside the address it came from; otherwise deletes the archive, says so and
    // returns nothing. Only the copy is extracted: it is what was checked.
    std::optional<QString> checkedCopy(const QUrl& from, const QString& archive, const QTemporaryDir& folder);
    QString installFolder() const;
    QString temporaryFile(const QString& name) const;
    void closeDownloadInfo();

    QWidget* parent_;
    Prefs& prefs_;
    AppContext context_;
    FFmpegSources sources_;
    std::unique_ptr<downloadinfo> downloadinfo_;
};
