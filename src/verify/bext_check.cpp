/*
 * Gives the time reference as timecode text and measures how far it lies from the one the first
 * word implies.
 */
#include "bext_check.h"

#include "base/std_text.h"
#include "timecode/timecode.h"

#include <cmath>

BextFindings checkBext(
    int64_t timeReference, const LtcRate& rate, int sampleRate, int64_t firstFrames, int64_t firstSample)
{
    constexpr double agreement = 1.0;
    BextFindings bext;
    bext.timeReference = timeReference;
    bext.timecode
        = toQt(Timecode(toStd(rate.rateText()), rate.frameAtSample(timeReference, sampleRate)).text());
    // Frame 25 at 25 fps, begun at sample 100 of 48000 Hz audio, implies 48000 - 100 = 47900.
    const double impliedReference = rate.samplesAt(firstFrames, sampleRate) - double(firstSample);
    bext.differenceSamples = double(timeReference) - impliedReference;
    bext.agrees = std::abs(bext.differenceSamples) <= agreement;
    return bext;
}
