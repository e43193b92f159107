#pragma once
// Compares a Broadcast WAVE time reference (EBU Tech 3285: samples since midnight at the
// file's rate) with where the first LTC word puts the file's first sample.

#include "ltc_rate.h"
#include "verify_report.h"

// `firstFrames` is the first word's frame count at `rate`, `firstSample` where it begins.
// Our own files' reference is one sample past the frame's start, so one sample still agrees.
BextFindings checkBext(
    int64_t timeReference, const LtcRate& rate, int sampleRate, int64_t firstFrames, int64_t firstSample);
