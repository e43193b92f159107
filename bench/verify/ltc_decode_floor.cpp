// The floor of LTC verification: libltc decoding every word of a 16-bit mono WAVE file and
// nothing else (no level, no checks, no report). Prints the number of words.
//
// Usage: ltc_decode_floor FILE.wav

#include <ltc.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    constexpr long headerBytes = 654; // the RIFF header our renderer writes
    constexpr size_t blockSamples = 1 << 16;
    if (argc != 2)
        return 2;
    FILE* file = std::fopen(argv[1], "rb");
    if (!file || std::fseek(file, headerBytes, SEEK_SET) != 0)
        return 1;
    LTCDecoder* decoder = ltc_decoder_create(1920, 64);
    std::vector<short> block(blockSamples);
    ltc_off_t position = 0;
    long words = 0;
    size_t got;
    while ((got = std::fread(block.data(), sizeof(short), blockSamples, file)) > 0) {
        ltc_decoder_write_s16(decoder, block.data(), got, position);
        position += ltc_off_t(got);
        LTCFrameExt word;
        while (ltc_decoder_read(decoder, &word))
            ++words;
    }
    ltc_decoder_free(decoder);
    std::fclose(file);
    std::printf("%ld words\n", words);
    return 0;
}
