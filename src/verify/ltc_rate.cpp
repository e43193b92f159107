#include "ltc_rate.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array<LtcRate, 5> ltcRates { { { 24, true, false }, { 24, false, false }, { 25, false, false },
    { 30, true, false }, { 30, false, false } } };

} // namespace

QString LtcRate::rateText() const
{
    return fpsText() + (dropFrame ? "d" : "");
}

QString LtcRate::fpsText() const
{
    if (!slowed)
        return QString::number(nominal);
    return nominal == 24 ? "23.976" : QString::number(nominal * 1000 / 1001.0, 'f', 2);
}

double LtcRate::samplesAt(int64_t frames, int sampleRate) const
{
    return slowed ? double(frames) * 1001.0 * sampleRate / (nominal * 1000.0)
                  : double(frames) * sampleRate / nominal;
}

int64_t LtcRate::frameAtSample(int64_t position, int sampleRate) const
{
    const int64_t numerator = position * nominal * (slowed ? 1000 : 1);
    const int64_t denominator = int64_t(sampleRate) * (slowed ? 1001 : 1);
    return numerator / denominator;
}

LtcRate nearestLtcRate(double measuredFps, bool dropFlag)
{
    LtcRate best = ltcRates[0];
    for (const LtcRate& rate : ltcRates)
        if (std::abs(std::log(measuredFps / rate.fps())) < std::abs(std::log(measuredFps / best.fps())))
            best = rate;
    // Drop-frame counting exists only at 29.97; a flag at another rate is reported, not obeyed.
    best.dropFrame = dropFlag && best.nominal == 30 && best.slowed;
    return best;
}

PictureRate pictureRate(double fps, bool dropFrame)
{
    PictureRate picture;
    picture.pairs = fps > 31;
    picture.ltc = nearestLtcRate(picture.pairs ? fps / 2 : fps, dropFrame);
    const LtcRate& ltc = picture.ltc;
    if (!picture.pairs) {
        picture.rateText = ltc.rateText();
        return picture;
    }
    const int nominal = ltc.nominal * 2;
    picture.rateText = ltc.slowed
        ? (nominal == 48 ? "47.952" : QString::number(nominal * 1000 / 1001.0, 'f', 2))
        : QString::number(nominal);
    if (ltc.dropFrame)
        picture.rateText += "d";
    return picture;
}
