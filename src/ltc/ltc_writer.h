#pragma once
// Writes the LTC audio of one job: a new Broadcast WAVE file, or the end of the file an
// earlier job created, one frame word after another, with the sizes patched at its end.
//
// Progress goes to the feedback as "<file>: N% done" (one per hundredth of a clip of more
// than 100 frames, by absolute frame number) and "<file> is done".

#include "ltc_job.h"
#include "timecode/expected.h"

#include <QString>

class Feedback;

enum class LtcWritten { Complete, Stopped };

// A job whose stop flag rises ends at the next frame: Stopped. A file that cannot be created or
// written gives the message that names the file and the reason; what was written stays for the
// caller to discard (it writes a temporary file).
Expected<LtcWritten, QString> writeLtc(const LtcJob& job, Feedback& feedback);
