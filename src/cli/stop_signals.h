#pragma once
// The signals that end a command-line run: INT (Ctrl+C), TERM (how schedulers cancel a job)
// and HUP (a closed terminal). The run stops its encoder, removes the file it was writing,
// keeps the files it finished and exits with 128 + the signal's number, as shells report it.

void stopRunsOnSignals();
