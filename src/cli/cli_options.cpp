#include "cli_options.h"

#include <QFileInfo>

namespace {

bool takeValue(const QStringList& arguments, int& index, QString& value, QString& error)
{
    const QString option = arguments.at(index);
    if (index + 1 >= arguments.size()) {
        error = option + " needs a value";
        return false;
    }
    value = arguments.at(++index);
    return true;
}

bool setMode(CliOptions& options, CliOptions::Mode mode, const QString& target, QString& error)
{
    if (options.mode != CliOptions::Mode::None) {
        error = "give only one of --list, --out and --all-in-one";
        return false;
    }
    options.mode = mode;
    options.target = target;
    return true;
}

} // namespace

bool parseCliOptions(const QStringList& arguments, CliOptions& options, QString& error)
{
    options = CliOptions();
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        QString value;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return true;
        } else if (argument == "--quiet") {
            options.quiet = true;
        } else if (argument == "--skip-bad-rows") {
            options.skipBadRows = true;
        } else if (argument == "--list") {
            if (!setMode(options, CliOptions::Mode::List, {}, error))
                return false;
        } else if (argument == "--out" || argument == "--all-in-one") {
            if (!takeValue(arguments, i, value, error))
                return false;
            if (!setMode(options, argument == "--out" ? CliOptions::Mode::Out : CliOptions::Mode::AllInOne, value, error))
                return false;
            // The file's stem names the combined files: a folder would give a hidden ".wav".
            const QString name = QFileInfo(value).fileName();
            if (options.mode == CliOptions::Mode::AllInOne
                && (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
                    || QFileInfo(value).isDir())) {
                error = "--all-in-one takes a file name, such as day.wav, not the folder \"" + value + "\"";
                return false;
            }
        } else if (argument == "--set") {
            if (!takeValue(arguments, i, value, error))
                return false;
            const int equals = value.indexOf('=');
            if (equals <= 0) {
                error = "--set takes KEY=VALUE, not \"" + value + "\"";
                return false;
            }
            options.settings.append({value.left(equals), value.mid(equals + 1)});
        } else if (argument == "--clip" || argument == "--make-24" || argument == "--ale" || argument == "--edl"
            || argument == "--media") {
            if (!takeValue(arguments, i, value, error))
                return false;
            const CliSource::Kind kind = argument == "--clip"      ? CliSource::Kind::Clip
                                         : argument == "--make-24" ? CliSource::Kind::Make24
                                         : argument == "--ale"     ? CliSource::Kind::Ale
                                         : argument == "--edl"     ? CliSource::Kind::Edl
                                                                   : CliSource::Kind::Media;
            options.sources.append({kind, value, argument});
        } else {
            error = "unknown argument \"" + argument + "\"";
            return false;
        }
    }
    if (options.sources.isEmpty()) {
        error = "no clips: give at least one of --clip, --make-24, --ale, --edl, --media";
        return false;
    }
    if (options.mode == CliOptions::Mode::None) {
        error = "say what to do: --list, --out DIR or --all-in-one FILE";
        return false;
    }
    return true;
}

QString cliUsage()
{
    return QStringLiteral(R"(Usage: pulsewright-render [--set KEY=VALUE]... SOURCE... (--list | --out DIR | --all-in-one FILE) [--skip-bad-rows] [--quiet]

Renders LTC audio (Broadcast WAVE) and VITC movies for a list of clips, exactly as the
Pulsewright window does, without a window.

Sources, read in the order given:
  --clip RATE,IN,DURATION[,USERBITS[,NAME]]
                      one clip, as if RATE were selected, IN and DURATION typed into the
                      fields and "Add clip" pressed. RATE is 23.976, 24, 25, 29.97d, 29.97
                      or 30; IN and DURATION are cleaned as typed text, so give all eight
                      digits (01000000 or 01:00:00:00; 29.97d prints ";" before the
                      frames); USERBITS are up to eight hex digits, 0-9 and A-F
                      (default 00000000); NAME names the output files (default:
                      rate_in_out), cleaned as a list's names are, with a notice.
  --make-24 RATE      the 24 one-hour clips of "Make 24 hours" at RATE
  --ale FILE          the clips "Open ALE" makes from FILE
  --edl FILE          the clips "Open EDL" makes from FILE: one per source range, read at
                      the selected rate (--set colorsystem=RATE; FCM lines switch 29.97
                      between drop-frame and non-drop-frame)
  --media FILE        the clip "Pick source clips" makes from FILE (repeatable)

What to do (exactly one):
  --list              print the clip list as the window shows it (a header line, then one
                      tab-separated line per clip) and render nothing
  --out DIR           render one file per clip into DIR (created when missing)
  --all-in-one FILE   render one file for the whole list, named by FILE without
                      a .wav or .mov ending (--all-in-one D/day.mov gives D/day.wav and
                      D/day.mov); FILE must name a file, not a folder; clips that are
                      not back to back get a notice

Options:
  --set KEY=VALUE     change a setting before the sources are read; settings start from
                      the defaults, never from the user's settings file, which is not
                      written. Keys: LTCout, VITCout, addLTCtoVITC, UB, BITC, lowpass
                      (true/false); volume (-60 to 0 dB); Hsize, Vsize, vitcHeight
                      (pixels); codec (PNG, RLE, ProRes LT, H264); colorsystem; FFmpeg,
                      FFprobe (program paths).
  --skip-bad-rows     render the rows of an ALE or EDL list that were read, as the window
                      does, when some rows were refused (with their message); without it
                      such a list refuses the run
  --quiet             no progress output
  --help              this text

Messages the window would show go to standard error, prefixed by their source.
Progress goes to standard error: one updating line per file on a terminal, the status
messages one per line otherwise.

Exit status:
  0  everything was rendered (or listed); notices (a name cleaned, a default name, a clip
     over midnight) do not change it
  1  a render failed (an output folder or file that cannot be written, a full disk, a
     movie FFmpeg did not make)
  2  bad arguments, an unknown setting or a value it cannot take, a clip, row or file that
     a source refused, or a render refused before writing: a movie size, codec or FFmpeg
     path the movies cannot use, or two clips that would write the same file (names
     compared ignoring case); nothing is rendered then

Examples:
  pulsewright-render --clip 25,10000000,00010000,1A2B3C4D,take1 --out renders/
  pulsewright-render --make-24 29.97d --all-in-one day/day.wav
  pulsewright-render --set VITCout=true --set codec=PNG --ale list.ale --out renders/
)");
}
