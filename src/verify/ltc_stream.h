#pragma once
// Decodes the LTC of an interleaved PCM stream with libltc, the field's independent decoder.
// Every channel is decoded until one has shown enough words to be the LTC channel (the one
// with the most words); from then on only that one, so extra channels cost only the start.

#include "ltc_word_check.h"
#include "pcm_format.h"

#include <memory>
#include <optional>
#include <vector>

class LtcStream {
public:
    explicit LtcStream(const PcmFormat& format, std::optional<LtcRate> knownRate = std::nullopt);
    ~LtcStream();
    LtcStream(const LtcStream&) = delete;
    LtcStream& operator=(const LtcStream&) = delete;

    // Receives the words of the chosen channel (see LtcWordCheck::WordSink).
    void setWordSink(const LtcWordCheck::WordSink& sink);
    void write(const char* interleaved, size_t frames);
    // Closes the last word and settles the findings.
    void finish();

    // The channel that carries LTC (0 first), -1 when none does.
    int channel() const;
    // The chosen channel's findings, with its peak level; nothing when no channel has LTC.
    std::optional<LtcFindings> findings() const;
    // The chosen channel's check, null when none.
    const LtcWordCheck* check() const;

private:
    struct Channel;
    // Decodes the last `count` samples of the channel's history.
    void decode(Channel& channel, size_t count);
    // Keeps the channel with the most words once it has enough, or at the end whatever it has.
    void choose(bool atEnd);

    PcmFormat format_;
    std::vector<std::unique_ptr<Channel>> channels_;
    int64_t position_ = 0;
    bool chosen_ = false;
    LtcWordCheck::WordSink sink_;
};
