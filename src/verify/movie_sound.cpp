/*
 * Pipes the first sound track from FFmpeg as 16-bit PCM into an LtcStream, whose word sink files
 * each LTC label under the picture frames it covers. The stream must be finished before its
 * findings and channel are taken, since closing it can still deliver words. An FFmpeg failure at
 * the end sets the error but leaves what was decoded in the result.
 */
#include "movie_sound.h"

#include "ltc_stream.h"
#include "program_pipe.h"

#include <cmath>

MovieSound readMovieSound(const QString& path, const MovieProbe& probe, const PictureRate& picture,
    bool rateKnown, const VerifyOptions& options, const VerifyProgress& progress)
{
    MovieSound sound;
    PcmFormat pcm;
    pcm.sampleRate = probe.sampleRate;
    pcm.channels = probe.channels;
    pcm.bitsPerSample = 16;
    // LtcStream needs at least one channel to choose from, and the rate is a divisor below.
    if (pcm.sampleRate <= 0 || pcm.channels <= 0) {
        sound.error = "the sound track has no sample rate or channels";
        return sound;
    }
    LtcStream stream(pcm, rateKnown ? std::optional<LtcRate>(picture.ltc) : std::nullopt);
    // The sound may start later or earlier than the picture.
    const double offset = (probe.audioStart - probe.videoStart) * pcm.sampleRate;
    const int span = picture.pairs ? 2 : 1;
    stream.setWordSink([&](int64_t sample, int64_t frames) {
        // A word whose label is no timecode leaves its pictures at -1, or at what they already
        // held.
        if (frames < 0)
            return;
        const double wordFps = picture.ltc.fps();
        // Rounds to the nearest word slot: at 48 kHz and 25 words a second, sample 96000 with no
        // offset is word 50. With pairs that covers pictures 100 and 101.
        const int64_t word = std::llround((double(sample) + offset) * wordFps / pcm.sampleRate);
        // Such a word sounds before the first picture.
        if (word < 0)
            return;
        const size_t first = size_t(word * span);
        // Pictures skipped over are filled with -1, meaning no LTC.
        if (sound.framesByPicture.size() < first + size_t(span))
            sound.framesByPicture.resize(first + size_t(span), -1);
        // A pair word counts pairs, so label count 500 gives pictures 1000 and 1001.
        for (int i = 0; i < span; ++i)
            sound.framesByPicture[first + size_t(i)] = int32_t(frames * span + i);
    });

    ProgramPipe ffmpeg(options.ffmpeg,
        { "-v", "error", "-nostdin", "-i", path, "-map", "0:a:0", "-f", "s16le", "-acodec", "pcm_s16le",
            "pipe:1" });
    if (!ffmpeg.started()) {
        sound.error = "FFmpeg (" + options.ffmpeg + ") could not be started";
        return sound;
    }
    // Stays 0 when the length is unknown, and then no progress is reported.
    const double expectedFrames
        = probe.fps() > 0 && probe.frames > 0 ? probe.frames / probe.fps() * pcm.sampleRate : 0;
    std::vector<char> block(size_t(pcm.blockAlign()) * 16384);
    size_t filled = 0;
    int64_t done = 0;
    qint64 got;
    while ((got = ffmpeg.readSome(block.data() + filled, qint64(block.size() - filled))) > 0) {
        filled += size_t(got);
        const size_t frames = filled / size_t(pcm.blockAlign());
        stream.write(block.data(), frames);
        const size_t used = frames * size_t(pcm.blockAlign());
        // A read may end inside a sample frame; the leftover bytes move to the front for the next
        // read to complete. In 16-bit stereo, 10 bytes are two frames and 2 bytes carried over.
        std::copy(block.begin() + long(used), block.begin() + long(filled), block.begin());
        filled -= used;
        done += int64_t(frames);
        if (progress && expectedFrames > 0)
            progress(std::min(1.0, done / expectedFrames));
    }
    stream.finish();
    if (ffmpeg.finish() != 0)
        sound.error = ffmpeg.errorText();
    sound.ltc = stream.findings();
    sound.channel = stream.channel();
    return sound;
}
