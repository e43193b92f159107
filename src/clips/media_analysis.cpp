/*
 * Opens one file with the MediaInfo library and copies five text fields of each of its streams
 * into a MediaTrack.
 */
#include "media_analysis.h"

#include <QFileInfo>

// The library's own loader: dlopen on first use, by the name it was built with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-variable"
#include <MediaInfoDLL/MediaInfoDLL.h>
#pragma GCC diagnostic pop

using MediaInfoDLL::MediaInfo;
using MediaInfoDLL::stream_t;

namespace {

// The library's file name is narrow, or wide on Windows builds in Unicode.
QString text(const char* name)
{
    return QString::fromLocal8Bit(name);
}

// The type of MEDIAINFODLL_NAME picks one overload, so the other stays unused in that build.
[[maybe_unused]] QString text(const wchar_t* name)
{
    return QString::fromWCharArray(name);
}

} // namespace

Expected<QVector<MediaTrack>, QString> analyseMedia(const QString& path)
{
    MediaInfo info;
    // Comes first so that a library that did not load is not mistaken for a file that cannot be
    // read.
    if (!info.IsReady())
        return Unexpected(
            QStringLiteral("the MediaInfo library (%1) could not be loaded").arg(text(MEDIAINFODLL_NAME)));
    // Open returns just a count, so a missing file is told apart here.
    if (!QFileInfo::exists(path))
        return Unexpected(QStringLiteral("no such file"));
    if (info.Open(path.toStdWString()) == 0)
        return Unexpected(QStringLiteral("it cannot be read"));

    QVector<MediaTrack> tracks;
    // Walks the kinds in the enum's order, which puts General first.
    for (int kind = MediaInfoDLL::Stream_General; kind < MediaInfoDLL::Stream_Max; ++kind) {
        const auto stream = static_cast<stream_t>(kind);
        const size_t count = info.Count_Get(stream);
        for (size_t index = 0; index < count; ++index) {
            // Captures by reference, so it is called within this pass of the loop.
            auto field
                = [&](const wchar_t* name) { return QString::fromStdWString(info.Get(stream, index, name)); };
            tracks.append({ field(L"StreamKind"), field(L"TimeCode_FirstFrame"), field(L"Duration/String4"),
                field(L"FrameRate"), field(L"Delay_DropFrame") });
        }
    }
    info.Close();
    return tracks;
}
