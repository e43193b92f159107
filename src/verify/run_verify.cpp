/*
 * Sorts the given files into WAVE files and movies and sends each to its verifier. runVerify works
 * in two passes: it classifies every file first and verifies only when all are usable, so a bad
 * argument shows up before any long decoding. What classify learned is kept for the second pass.
 * verifyFile does both steps for a single file.
 */
#include "run_verify.h"

#include "movie_probe.h"
#include "movie_verify.h"
#include "report_json.h"
#include "report_text.h"
#include "wav_file.h"
#include "wav_verify.h"

#include <QFileInfo>

namespace {

enum class Kind { Wave, Movie, Neither };

// Carries the probe along, so that FFprobe need not run again for verifyMovie; it is filled
// whenever kind is Movie.
struct Classified {
    Kind kind = Kind::Neither;
    std::optional<MovieProbe> probe;
    bool noFfprobe = false; // FFprobe could not be started to tell
};

Classified classify(const QString& path, const VerifyOptions& options)
{
    Classified file;
    // The WAVE test comes first, so FFprobe is not started for such files.
    if (looksLikeWave(path))
        file.kind = Kind::Wave;
    else if ((file.probe = probeMovie(options.ffprobe, path, &file.noFfprobe)))
        file.kind = Kind::Movie;
    return file;
}

FileFindings verifyClassified(
    const QString& path, const Classified& file, const VerifyOptions& options, const VerifyProgress& progress)
{
    switch (file.kind) {
    case Kind::Wave:
        return verifyWav(path, options, progress);
    case Kind::Movie:
        return verifyMovie(path, *file.probe, options, progress);
    case Kind::Neither:
        break;
    }
    // runVerify stops before it gets here with such a file; verifyFile does not, and reports it as
    // a failure.
    FileFindings found;
    found.path = path;
    found.failures << "it is neither a WAV file nor a movie";
    return found;
}

} // namespace

FileFindings verifyFile(const QString& path, const VerifyOptions& options, const VerifyProgress& progress)
{
    return verifyClassified(path, classify(path, options), options, progress);
}

int runVerify(const QStringList& files, const VerifyOptions& options, QTextStream& out, QTextStream& err,
    const VerifyProgress& progress)
{
    if (files.isEmpty()) {
        err << "no files to verify\n";
        return 2;
    }
    std::vector<Classified> classified;
    bool usable = true;
    for (const QString& path : files) {
        classified.push_back(classify(path, options));
        if (classified.back().kind != Kind::Neither)
            continue;
        // The loop goes on, so one run names every unusable file.
        usable = false;
        // A missing file also ends up as Neither, so this is asked first to give the more exact
        // message.
        if (!QFileInfo(path).isFile())
            err << QString("%1 does not exist or is not a file").arg(path) << '\n';
        else if (classified.back().noFfprobe)
            err << QString(
                "%1 is not a WAV file, and FFprobe (%2) could not be started to read it as a movie")
                       .arg(path, options.ffprobe)
                << '\n';
        else
            err << QString("%1 is neither a WAV file nor a movie").arg(path) << '\n';
    }
    err.flush();
    if (!usable)
        return 2;

    std::vector<FileFindings> results;
    bool allPass = true;
    for (int i = 0; i < files.size(); ++i) {
        // Each file takes an equal share: halfway through the second of 4 files gives (1 + 0.5) /
        // 4 = 0.375.
        const VerifyProgress fileProgress = [&](double done) {
            if (progress)
                progress((i + done) / files.size());
        };
        results.push_back(verifyClassified(files[i], classified[size_t(i)], options, fileProgress));
        // The file is verified before this line, so an earlier failure does not keep later files
        // from being checked.
        allPass = allPass && results.back().passes();
        // Text goes out as each file is done; JSON is a single document and has to wait for the
        // last file.
        if (!options.json) {
            out << (i > 0 ? "\n" : "") << textReport(results.back());
            out.flush();
        }
    }
    if (options.json)
        out << jsonReport(results);
    out.flush();
    if (progress)
        progress(1.0);
    return allPass ? 0 : 1;
}
