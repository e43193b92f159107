/*
 * Feeds a movie's frames one by one from an FFmpeg pipe to the VITC reader and hands each result
 * to the callback, reusing one picture buffer.
 */
#include "movie_picture.h"

#include "program_pipe.h"

#include <algorithm>
#include <vector>

Expected<void, QString> readMovieVitc(const QString& path, const MovieProbe& probe,
    const VerifyOptions& options, const std::function<void(int64_t frame, const VitcRead& read)>& frame)
{
    // Cropping before the conversion to grey spares converting the rest of the picture; an
    // even height suits every chroma subsampling.
    const int rows = std::max(2, std::min(probe.height, vitcRowsRead) & ~1);
    // A picture 1080 high is cropped to 64 rows, one 35 high to 34.
    ProgramPipe ffmpeg(options.ffmpeg,
        { "-v", "error", "-nostdin", "-i", path, "-map", "0:v:0", "-vf",
            QString("crop=iw:%1:0:0,format=gray").arg(rows), "-f", "rawvideo", "-pix_fmt", "gray",
            "pipe:1" });
    if (!ffmpeg.started())
        return Unexpected("FFmpeg (" + options.ffmpeg + ") could not be started");
    std::vector<uint8_t> picture(size_t(probe.width) * size_t(rows));
    int64_t number = 0;
    while (ffmpeg.readExactly(reinterpret_cast<char*>(picture.data()), qint64(picture.size())))
        frame(number++, readVitc(picture.data(), probe.width, rows));
    // The exit status is known only after the last picture, so the callback may already have had
    // frames when an error is returned.
    if (ffmpeg.finish() != 0)
        return Unexpected(ffmpeg.errorText());
    return {};
}
