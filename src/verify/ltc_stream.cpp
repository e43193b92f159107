#include "ltc_stream.h"

#include <algorithm>

struct LtcStream::Channel {
    int index = 0;
    LTCDecoder* decoder = nullptr;
    std::unique_ptr<LtcWordCheck> check;
    int64_t peak = 0;
    int16_t last = 0;

    ~Channel() { ltc_decoder_free(decoder); }
};

namespace {

constexpr int decoderQueue = 64;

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

void LtcStream::decode(Channel& channel, const int16_t* samples, size_t count)
{
    // libltc takes a writable buffer, though it does not write to it.
    ltc_decoder_write_s16(channel.decoder, const_cast<short*>(samples), count, position_);
    if (count > 0)
        channel.last = samples[count - 1];
    LTCFrameExt word;
    while (ltc_decoder_read(channel.decoder, &word))
        channel.check->add(word);
}

void LtcStream::write(const char* interleaved, size_t frames)
{
    block_.resize(frames);
    for (auto& channel : channels_) {
        extractChannel(interleaved, frames, format_, channel->index, block_.data(), &channel->peak);
        decode(*channel, block_.data(), frames);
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
        // sample a short run of the opposite level stands in for it.
        const std::vector<int16_t> closingEdge(size_t(format_.sampleRate / 1000), int16_t(-channel->last));
        decode(*channel, closingEdge.data(), closingEdge.size());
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
