#include "ltc_rate.h"

#include "base/std_text.h"
#include "timecode/frame_rate.h"

#include <cmath>
#include <vector>

namespace {

// The rates a word can run at are the table's rates that label single frames.
std::vector<LtcRate> wordRates()
{
    std::vector<LtcRate> rates;
    for (const FrameRate& row : frame_rates::all()) {
        if (!row.framePairs && !row.dropFrame())
            rates.push_back({ row.framesPerSecond, row.pulledDown(), false });
    }
    return rates;
}

// A rate in the decimals people write: at most 3 places, trailing zeros dropped (30000/1001
// gives the NTSC rate, 48000/1001 its film rate).
QString decimalText(int nominal, bool slowed)
{
    if (!slowed)
        return QString::number(nominal);
    QString text = QString::number(nominal * 1000 / 1001.0, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    return text;
}

// The table's value of a rate, or its decimals where the table has no row for it.
QString valueOf(int nominal, bool slowed, bool dropFrame)
{
    for (const FrameRate& row : frame_rates::all()) {
        if (row.framesPerSecond == nominal && row.pulledDown() == slowed && row.dropFrame() == dropFrame)
            return toQt(row.value);
    }
    return decimalText(nominal, slowed) + (dropFrame ? "d" : "");
}

} // namespace

QString LtcRate::rateText() const
{
    return valueOf(nominal, slowed, dropFrame);
}

QString LtcRate::fpsText() const
{
    return valueOf(nominal, slowed, false);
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
    static const std::vector<LtcRate> rates = wordRates();
    LtcRate best = rates.front();
    for (const LtcRate& rate : rates)
        if (std::abs(std::log(measuredFps / rate.fps())) < std::abs(std::log(measuredFps / best.fps())))
            best = rate;
    // Drop-frame counting exists only where the table has a drop-frame row; a flag at another
    // rate is reported, not obeyed.
    if (dropFlag) {
        for (const FrameRate& row : frame_rates::all())
            if (row.dropFrame() && row.framesPerSecond == best.nominal && row.pulledDown() == best.slowed)
                best.dropFrame = true;
    }
    return best;
}

PictureRate pictureRate(double fps, bool dropFrame)
{
    PictureRate picture;
    picture.pairs = fps > 31;
    picture.ltc = nearestLtcRate(picture.pairs ? fps / 2 : fps, dropFrame);
    const LtcRate& ltc = picture.ltc;
    picture.rateText = picture.pairs ? valueOf(ltc.nominal * 2, ltc.slowed, ltc.dropFrame) : ltc.rateText();
    return picture;
}
