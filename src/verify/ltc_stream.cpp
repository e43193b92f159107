#include "ltc_stream.h"

#include <algorithm>

struct LtcStream::Channel {
    int index = 0;
    LTCDecoder* decoder = nullptr;
    std::unique_ptr<LtcWordCheck> check;
    int64_t peak = 0;
    // The latest samples, enough to reach back to the start of any word libltc finishes.
    std::vector<int16_t> history;
    int64_t historyStart = 0; // the stream position of history[0]

    ~Channel() { ltc_decoder_free(decoder); }
};

namespace {

constexpr int decoderQueue = 64;

// libltc places a word's start only roughly (by a few samples while it learns the bit length,
// by one later); every bit, the first too, begins with a change of level, so the change
// nearest its estimate, within half a bit, is the start.
int64_t wordStart(const LTCFrameExt& word, const std::vector<int16_t>& history, int64_t historyStart)
{
    const double frameSamples = double(word.off_end - word.off_start + 1);
    const int64_t reach = std::max<int64_t>(1, int64_t(frameSamples / LTC_FRAME_BIT_COUNT / 2));
    // The middle of the word's swing; libltc measures it in 8-bit unsigned samples.
    const int threshold = ((int(word.sample_min) + int(word.sample_max)) / 2 - 128) * 256;
    auto high = [&](int64_t position) { return history[size_t(position - historyStart)] >= threshold; };
    // The stream's first sample counts as a change: the signal begins there.
    auto change = [&](int64_t x) { return x == 0 || (x > historyStart && high(x) != high(x - 1)); };
    int64_t best = word.off_start;
    int64_t bestDistance = reach + 1;
    const int64_t end = historyStart + int64_t(history.size());
    for (int64_t x = std::max<int64_t>(historyStart, word.off_start - reach);
         x <= word.off_start + reach && x < end; ++x)
        if (change(x) && std::abs(x - word.off_start) < bestDistance) {
            best = x;
            bestDistance = std::abs(x - word.off_start);
        }
    return best;
}

} // namespace

LtcStream::LtcStream(const PcmFormat& format, std::optional<LtcRate> knownRate)
    : format_(format)
{
    // libltc only needs a first guess of the samples per frame; it follows the signal.
    const int guess = format.sampleRate / (knownRate ? knownRate->nominal : 25);
    for (int c = 0; c < format.channels; ++c) {
        auto channel = std::make_unique<Channel>();
        channel->index = c;
        channel->decoder = ltc_decoder_create(guess, decoderQueue);
        channel->check = std::make_unique<LtcWordCheck>(format.sampleRate, knownRate);
        channel->check->hold();
        channels_.push_back(std::move(channel));
    }
    choose(false);
}

LtcStream::~LtcStream() = default;

void LtcStream::setWordSink(const LtcWordCheck::WordSink& sink)
{
    sink_ = sink;
    if (chosen_)
        channels_.front()->check->setWordSink(sink);
}

void LtcStream::decode(Channel& channel, size_t count)
{
    std::vector<int16_t>& history = channel.history;
    ltc_decoder_write_s16(channel.decoder, history.data() + history.size() - count, count, position_);
    LTCFrameExt word;
    while (ltc_decoder_read(channel.decoder, &word)) {
        word.off_start = wordStart(word, history, channel.historyStart);
        channel.check->add(word);
    }
    const size_t keep = size_t(std::max(8192, format_.sampleRate / 5));
    if (history.size() > keep) {
        const size_t drop = history.size() - keep;
        history.erase(history.begin(), history.begin() + long(drop));
        channel.historyStart += int64_t(drop);
    }
}

void LtcStream::write(const char* interleaved, size_t frames)
{
    for (auto& channel : channels_) {
        std::vector<int16_t>& history = channel->history;
        const size_t old = history.size();
        history.resize(old + frames);
        extractChannel(interleaved, frames, format_, channel->index, history.data() + old, &channel->peak);
        decode(*channel, frames);
    }
    position_ += int64_t(frames);
    choose(false);
}

void LtcStream::choose(bool atEnd)
{
    if (chosen_)
        return;
    const auto most = std::max_element(channels_.begin(), channels_.end(),
        [](const auto& a, const auto& b) { return a->check->words() < b->check->words(); });
    if (channels_.size() > 1 && !atEnd && (*most)->check->words() < int64_t(LtcWordCheck::settlingWords))
        return;
    std::unique_ptr<Channel> keep = std::move(*most);
    channels_.clear();
    channels_.push_back(std::move(keep));
    chosen_ = true;
    channels_.front()->check->setWordSink(sink_);
    channels_.front()->check->release();
}

void LtcStream::finish()
{
    for (auto& channel : channels_) {
        // libltc ends a word only at the change of level that begins the next; after the last
        // sample a short run of the opposite level, as loud, stands in for it.
        std::vector<int16_t>& history = channel->history;
        const int16_t last = history.empty() ? 0 : history.back();
        history.insert(
            history.end(), size_t(format_.sampleRate / 1000), int16_t(last == INT16_MIN ? INT16_MAX : -last));
        decode(*channel, size_t(format_.sampleRate / 1000));
    }
    choose(true);
    channels_.front()->check->finish();
}

int LtcStream::channel() const
{
    return check() ? channels_.front()->index : -1;
}

const LtcWordCheck* LtcStream::check() const
{
    if (!chosen_ || channels_.empty() || channels_.front()->check->words() == 0)
        return nullptr;
    return channels_.front()->check.get();
}

std::optional<LtcFindings> LtcStream::findings() const
{
    const LtcWordCheck* chosen = check();
    if (!chosen)
        return std::nullopt;
    LtcFindings findings = chosen->findings();
    findings.peakDbfs = dbfs(channels_.front()->peak, format_.bitsPerSample);
    return findings;
}
