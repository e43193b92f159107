/*
 * Turns the samples of a WAVE file into the timecode frames libltc finds in them. The header is
 * read first, then the sample blocks go through one decoder, whose finished frames are collected
 * after each block. A header that cannot be read gives an empty list.
 */
#include "ltc_decode.h"

#include "wav_reader.h"

#include <ltc.h>

#include <algorithm>

namespace {

DecodedFrame decoded(const LTCFrameExt& ext)
{
    const LTCFrame& f = ext.ltc;
    DecodedFrame frame;
    frame.dropFrame = f.dfbit;
    frame.timecode = QString::asprintf("%u%u:%u%u:%u%u%c%u%u", f.hours_tens, f.hours_units, f.mins_tens,
        f.mins_units, f.secs_tens, f.secs_units, f.dfbit ? ';' : ':', f.frame_tens, f.frame_units);
    frame.userBits = QString::asprintf(
        "%X%X%X%X%X%X%X%X", f.user1, f.user2, f.user3, f.user4, f.user5, f.user6, f.user7, f.user8);
    frame.firstSample = ext.off_start;
    return frame;
}

} // namespace

std::vector<DecodedFrame> decodeLtcFile(const QString& path, int samplesPerFrame)
{
    std::vector<DecodedFrame> frames;
    const WavInfo info = readWavInfo(path);
    if (!info.error.isEmpty())
        return frames;
    LTCDecoder* decoder = ltc_decoder_create(samplesPerFrame, 64);
    ltc_off_t position = 0;
    short last = 0;
    auto feed = [&](const int16_t* samples, size_t count) {
        std::vector<short> block(samples, samples + count);
        ltc_decoder_write_s16(decoder, block.data(), block.size(), position);
        // Counts on across blocks, so that a frame's start is a position in the whole file.
        position += ltc_off_t(count);
        if (count > 0)
            last = block.back();
        LTCFrameExt ext;
        while (ltc_decoder_read(decoder, &ext))
            frames.push_back(decoded(ext));
    };
    forEachSampleBlock(path, info, feed);
    // At 80 bits a frame this lasts two bits: 1920 samples per frame give 48 samples, at -9000 if
    // the file ended on 9000.
    const std::vector<int16_t> closingEdge(size_t(samplesPerFrame / 40), int16_t(-last));
    feed(closingEdge.data(), closingEdge.size());
    ltc_decoder_free(decoder);
    return frames;
}

QString reversedUserBits(const QString& ub)
{
    QString reversed = ub.toUpper();
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}
