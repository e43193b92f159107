// Frames per second of the per-frame timecode path of the renderers: build a Timecode from a
// frame count and print it, over a whole day at 29.97 drop-frame, against libavutil's
// av_timecode_make_string for the same frames in the same run. Best of several passes.

#include "timecode/timecode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

extern "C" {
#include <libavutil/timecode.h>
}

namespace {

constexpr const char* rate = "29.97d";
constexpr int framesPerDay = 2589408;
constexpr int passes = 5;

// Runs one pass of `printFrame` over the day; returns frames per second. The checksum keeps
// the compiler from dropping the work.
template <typename PrintFrame> double framesPerSecond(PrintFrame printFrame, unsigned& checksum)
{
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < framesPerDay; ++frame)
        checksum += printFrame(frame);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return framesPerDay / elapsed.count();
}

} // namespace

int main()
{
    AVTimecode oracle;
    if (av_timecode_init(&oracle, AVRational { 30000, 1001 },
            AV_TIMECODE_FLAG_DROPFRAME | AV_TIMECODE_FLAG_24HOURSMAX, 0, nullptr)
        != 0) {
        std::printf("libavutil refused 30000/1001 drop-frame\n");
        return 1;
    }

    unsigned checksum = 0;
    double ours = 0;
    double theirs = 0;
    for (int pass = 0; pass < passes; ++pass) {
        ours = std::max(ours,
            framesPerSecond(
                [](int frame) {
                    const std::string text = Timecode(rate, int64_t { frame }).text();
                    return static_cast<unsigned>(text[10]);
                },
                checksum));
        theirs = std::max(theirs,
            framesPerSecond(
                [&oracle](int frame) {
                    char text[AV_TIMECODE_STR_SIZE];
                    av_timecode_make_string(&oracle, text, frame);
                    return static_cast<unsigned>(text[10]);
                },
                checksum));
    }

    std::printf("Timecode(\"29.97d\", n).text() over %d frames, best of %d passes (checksum %u)\n",
        framesPerDay, passes, checksum);
    std::printf("  ours      %12.0f frames/s\n", ours);
    std::printf("  libavutil %12.0f frames/s\n", theirs);
    std::printf("RESULT timecode_29.97d | ours %.0f fps, libavutil %.0f fps | ratio %.2f | goal 1\n", ours,
        theirs, ours / theirs);
    return 0;
}
