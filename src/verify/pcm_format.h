#pragma once
// Interleaved integer PCM as WAVE files and FFmpeg's raw output carry it: little-endian,
// 16, 24 or 32 bits, any number of channels.

#include <cstddef>
#include <cstdint>

struct PcmFormat {
    int sampleRate = 48000;
    int channels = 1;
    int bitsPerSample = 16;

    int bytesPerSample() const { return bitsPerSample / 8; }
    int blockAlign() const { return channels * bytesPerSample(); }
};

// One channel of `frames` interleaved sample frames as 16-bit values (the top 16 bits: LTC
// needs no more), and the largest magnitude met in the channel's full resolution, raised
// into *peak.
void extractChannel(const char* interleaved, size_t frames, const PcmFormat& format, int channel,
    int16_t* out, int64_t* peak);

// A magnitude in the format's resolution as dB relative to full scale.
double dbfs(int64_t peak, int bitsPerSample);
