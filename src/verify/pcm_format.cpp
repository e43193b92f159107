#include "pcm_format.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

template <int Bytes>
void extract(const unsigned char* in, size_t frames, int stride, int16_t* out, int64_t* peak)
{
    int64_t largest = *peak;
    for (size_t i = 0; i < frames; ++i, in += stride) {
        int32_t value;
        if constexpr (Bytes == 2)
            value = int16_t(uint16_t(in[0] | in[1] << 8));
        else if constexpr (Bytes == 3)
            value = int32_t(uint32_t(in[0] << 8 | in[1] << 16 | in[2] << 24)) >> 8;
        else
            value = int32_t(uint32_t(in[0] | in[1] << 8 | in[2] << 16 | uint32_t(in[3]) << 24));
        const int64_t magnitude = value < 0 ? -int64_t(value) : int64_t(value);
        if (magnitude > largest)
            largest = magnitude;
        out[i] = int16_t(value >> (8 * (Bytes - 2)));
    }
    *peak = largest;
}

} // namespace

void extractChannel(
    const char* interleaved, size_t frames, const PcmFormat& format, int channel, int16_t* out, int64_t* peak)
{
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
    if (peak <= 0)
        return -std::numeric_limits<double>::infinity();
    return 20.0 * std::log10(double(peak) / std::ldexp(1.0, bitsPerSample - 1));
}
