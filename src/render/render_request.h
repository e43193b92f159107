#pragma once
// What a front end asks of one render: which files to make, one per clip or one for the whole
// list, and where they go. The window builds it from its check boxes, the command line from its
// options. The level, the low-pass filter and the movie settings are not part of it: both front
// ends keep them as settings (the window's fields, --set), set before the render and alike for
// every clip of it, which the LTC run reads at each clip's start and the movie check once.

#include <QString>

struct RenderRequest {
    bool ltcFiles = true; // "LTC Wave out"
    bool movies = false; // "VITC out"
    bool ltcSoundTrack = true; // "+ LTC": the movies carry the LTC file beside them as their sound
    bool allInOne = false; // one file of each kind for the whole list, named by the first clip
    // Before the render: where the destination chooser opens. In the request the render hands
    // on to its steps: the folder chosen.
    QString folder;

    // With the LTC as the movies' sound track the LTC files are made, and stay, also with
    // "LTC Wave out" off.
    bool makesLtc() const { return ltcFiles || (movies && ltcSoundTrack); }
};
