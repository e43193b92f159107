#pragma once
// What the importer tests share: a clip entry over a throw-away settings store, the imports
// as the window runs them, the messages they gave, how often the clip list display was
// rebuilt, and the clips as one line each.

#include "clips/ale_import.h"
#include "clips/clip_entry.h"
#include "clips/edl_import.h"
#include "clips/media_import.h"
#include "prefs/prefs.h"
#include "recording_feedback.h"
#include "sandbox_platform.h"

#include <QTemporaryDir>

class ImportSetup {
public:
    explicit ImportSetup(const QString& rate)
        : prefs(sandboxPlatform(settingsFolder.path()))
        , entry(prefs)
    {
        entry.selectRate(rate);
        entry.clipsChanged = [this] { ++displays; };
    }

    // The imports as the window runs them: the outcome told to the feedback. The clips added.
    int importAle(const QString& path) { return tellImport(import_ale(path, entry, prefs), feedback); }
    int importEdl(const QString& path)
    {
        return tellImport(import_edl(path, entry, prefs, feedback), feedback);
    }
    int importMedia(const QStringList& paths)
    {
        return tellImport(import_media(paths, entry, prefs, feedback), feedback);
    }

    // "in duration out rate name" per clip; the user bits are always 00000000 here.
    QStringList clips() const
    {
        QStringList lines;
        for (const Ltc_clip& clip : entry.todolist())
            lines << QStringList { clip.tcin, clip.dur, clip.tcout, clip.sys, clip.barename }.join(' ');
        return lines;
    }

    QTemporaryDir settingsFolder;
    Prefs prefs;
    RecordingFeedback feedback;
    ClipEntry entry;
    int displays = 0;
};
