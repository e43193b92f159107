#pragma once
// The rendering part of a pulsewright-render run: the chosen clips rendered clip by clip (or
// the whole list as one file), each output written atomically, finished outputs skipped with
// --skip-existing, and a manifest line per output.

#include "cli/shard_selection.h"
#include "clips/ltc_clip.h"

#include <QString>

class CliFeedback;
class Prefs;

struct OutputRequest {
    bool allInOne = false;
    QString target; // the folder, or with allInOne the file whose stem names the outputs
    ClipSelection selection;
    bool skipExisting = false;
    QString manifest; // empty: none
};

// Renders `todolist` as asked; returns the exit status: 0 done, 1 a render failed, 2 refused
// before anything was written. Only a run that `paintsMovies` (which then needs a GUI
// application) has a movie step.
int renderOutputs(const OutputRequest& request, ClipList& todolist, const Prefs& prefs, CliFeedback& feedback,
    bool paintsMovies);
