// The EDL import of a whole file at a rate the first byte picks: the event reader, FCM and
// speed lines, the clip entry every range goes through, then the check for clips that would
// write the same files, which every render runs on what an import made.

#include "base/std_text.h"
#include "clips/clip_entry.h"
#include "clips/edl_import.h"
#include "fuzz_support.h"
#include "prefs/prefs.h"
#include "render/render_command.h"
#include "timecode/frame_rate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Platform platform = fuzzPlatform();
    static const QString path = QDir(platform.tempFolder).filePath(QStringLiteral("input.edl"));
    if (size == 0)
        return 0;
    const std::vector<FrameRate>& rates = frame_rates::all();
    const FrameRate& rate = rates[data[0] % rates.size()];
    writeInput(path, data + 1, size - 1);

    Prefs prefs(platform);
    SilentFeedback feedback;
    ClipEntry entry(prefs);
    entry.selectRate(toQt(rate.value));
    tellImport(import_edl(path, entry, prefs, feedback), feedback);
    RenderCommand::clashingNames(entry.todolist(), QString());
    return 0;
}
