#include "media_analysis.h"

#include <MediaInfo/MediaInfo.h>

using MediaInfoLib::MediaInfo;
using MediaInfoLib::stream_t;

std::optional<QVector<MediaTrack>> analyseMedia(const QString& path)
{
    MediaInfo info;
    if (info.Open(path.toStdWString()) == 0)
        return std::nullopt;

    QVector<MediaTrack> tracks;
    for (int kind = MediaInfoLib::Stream_General; kind < MediaInfoLib::Stream_Max; ++kind) {
        const auto stream = static_cast<stream_t>(kind);
        const size_t count = info.Count_Get(stream);
        for (size_t index = 0; index < count; ++index) {
            auto field
                = [&](const wchar_t* name) { return QString::fromStdWString(info.Get(stream, index, name)); };
            tracks.append({ field(L"StreamKind"), field(L"TimeCode_FirstFrame"), field(L"Duration/String4"),
                field(L"FrameRate"), field(L"Delay_DropFrame"), field(L"File_Modified_Date_Local") });
        }
    }
    info.Close();
    return tracks;
}
