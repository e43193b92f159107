#pragma once
// Writes the LTC audio of one job: a new Broadcast WAVE file, or the end of the file an
// earlier job created, one frame word after another, with the sizes patched at its end.
//
// Progress goes to the feedback as "<file>: N% done" (one per hundredth of a clip of more
// than 100 frames, by absolute frame number) and "<file> is done".

#include "ltc_job.h"

class Feedback;

// On a file that cannot be created or written it says so, naming the file and the reason, and
// returns false; what was written stays for the caller to discard (it writes a temporary file).
// A job whose stop flag rises ends at the next frame and returns false without a message.
bool writeLtc(const LtcJob& job, Feedback& feedback);
