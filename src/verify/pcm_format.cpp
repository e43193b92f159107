/*
 * Pulls one channel out of interleaved PCM as 16-bit samples and measures its peak at full
 * resolution in the same loop. extractChannel picks a loop by sample width, and dbfs turns the
 * final peak into a level. The peak is only ever raised, so a caller can pass block after block
 * with the same variable, which it must set before the first.
 */
#include "pcm_format.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The lowest and highest values, kept apart so the loops stay free of branches.
void raisePeak(int64_t low, int64_t high, int64_t* peak)
{
    *peak = std::max({ *peak, -low, high });
}

template <int Bytes>
void extract(const unsigned char* in, size_t frames, int stride, int16_t* out, int64_t* peak)
{
    int32_t low = 0;
    int32_t high = 0;
    for (size_t i = 0; i < frames; ++i, in += stride) {
        int32_t value;
        // The three bytes go into the top of a 32-bit word, and the shift back by 8 spreads the
        // sign: FF FF FF becomes -1.
        if constexpr (Bytes == 2)
            value = int16_t(uint16_t(in[0] | in[1] << 8));
        else if constexpr (Bytes == 3)
            value = int32_t(uint32_t(in[0] << 8 | in[1] << 16 | in[2] << 24)) >> 8;
        else
            value = int32_t(uint32_t(in[0] | in[1] << 8 | in[2] << 16 | uint32_t(in[3]) << 24));
        low = std::min(low, value);
        high = std::max(high, value);
        // Keeps the top 16 bits: a 24-bit 0x123456 is shifted by 8 to 0x1234.
        out[i] = int16_t(value >> (8 * (Bytes - 2)));
    }
    // Widened to 64 bits before raisePeak negates it, so the lowest 32-bit value, -2^31, has a
    // magnitude too.
    raisePeak(low, high, peak);
}

// 16-bit mono, the common case, is the samples as they lie (on a little-endian machine).
void extractMono16(const char* in, size_t frames, int16_t* out, int64_t* peak)
{
    std::memcpy(out, in, frames * sizeof(int16_t));
    int16_t low = 0;
    int16_t high = 0;
    for (size_t i = 0; i < frames; ++i) {
        low = std::min(low, out[i]);
        high = std::max(high, out[i]);
    }
    raisePeak(low, high, peak);
}

} // namespace

void extractChannel(
    const char* interleaved, size_t frames, const PcmFormat& format, int channel, int16_t* out, int64_t* peak)
{
    if (format.channels == 1 && format.bitsPerSample == 16 && Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return extractMono16(interleaved, frames, out, peak);
    // Channels count from 0: channel 1 of 24-bit stereo starts at byte 3 and recurs every 6 bytes.
    const auto* in = reinterpret_cast<const unsigned char*>(interleaved) + channel * format.bytesPerSample();
    const int stride = format.blockAlign();
    switch (format.bytesPerSample()) {
    case 2:
        return extract<2>(in, frames, stride, out, peak);
    case 3:
        return extract<3>(in, frames, stride, out, peak);
    default:
        return extract<4>(in, frames, stride, out, peak);
    }
}

double dbfs(int64_t peak, int bitsPerSample)
{
    // The logarithm of zero is avoided; the reports test for this infinity.
    if (peak <= 0)
        return -std::numeric_limits<double>::infinity();
    // Full scale is 2^(bits-1): a 16-bit peak of 16384 out of 32768 gives about -6.02 dB.
    return 20.0 * std::log10(double(peak) / std::ldexp(1.0, bitsPerSample - 1));
}
