/*
 * Builds the help text as one string, from blocks written by hand and blocks laid out from the
 * option table. cliUsage joins them in reading order. For each section cliOptionSection puts a
 * heading over the matching options, optionHelp sets one option in two columns, and wrapped breaks
 * its description into lines. Nothing is printed or kept here: the functions share only the line
 * width, and the caller chooses the modes and the description column.
 */
#include "cli_usage.h"

#include "base/std_text.h"
#include "pulsewright_version.h"

#include <QStringList>

namespace {

constexpr int lineWidth = 92;

// Words to lines of at most `width` characters, each after `indent` spaces.
QString wrapped(const QString& text, int indent, int width)
{
    // Lines are filled greedily. With indent 22 and width 92, a line of 60 characters still takes
    // a word of 9 (22 + 60 + 1 + 9 = 92), while a word of 10 starts the next line. A word too long
    // for any line is kept whole and runs past the width. Runs of spaces shrink to one.
    QString lines;
    QString line;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
            lines += QString(indent, ' ') + line + '\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line has not been added by the loop. Empty text therefore still gives one line of
    // `indent` spaces, which optionHelp relies on when it cuts the first `column` characters.
    return lines + QString(indent, ' ') + line + '\n';
}

QString heading(CliSection section)
{
    switch (section) {
    case CliSection::Sources:
        return QStringLiteral("Sources, read in the order given:");
    case CliSection::Action:
        return QStringLiteral("What to do (exactly one):");
    case CliSection::Farm:
        return QStringLiteral("Render farms (see the README's \"Running on a render farm\"):");
    case CliSection::Verify:
        return QStringLiteral("Verifying files (instead of sources and what to do):");
    case CliSection::General:
        return QStringLiteral("Options:");
    }
    // Reached only for a value outside the cases above; the section then starts with an empty line
    // instead of a heading.
    return {};
}

QString optionHelp(const CliOption& option, int column)
{
    // A line break in the table's description is kept, as each part is wrapped on its own.
    QString description;
    for (const QString& line : option.description.split('\n'))
        description += wrapped(line, column, lineWidth);
    const QString named
        = "  --" + option.name + (option.valueName.isEmpty() ? QString() : " " + option.valueName);
    // The description's first line begins with `column` spaces, so the padded name can take their
    // place. The comparison is strict to leave at least one space between them: at column 22, "
    // --out DIR" (11 characters) gets 11 spaces, and a name of 22 goes on its own line.
    if (named.size() < column)
        return named.leftJustified(column) + description.mid(column);
    return named + '\n' + description;
}

} // namespace

QString cliOptionSection(CliModes modes, CliSection section, int column)
{
    QString text = heading(section) + '\n';
    // Options keep the order cliOptions gives them. The heading stays even when none match.
    for (const CliOption* option : cliOptions(modes))
        if (option->section == section)
            text += optionHelp(*option, column);
    return text;
}

QString cliUsage()
{
    const CliModes modes = CliMode::Render | CliMode::Verify;
    const int column = 22;
    // Each block ends with a line break and join adds another, which leaves one blank line between
    // blocks. The raw strings do not pass through wrapped, so edits to them need their lines
    // broken by hand.
    return QStringList {
        QStringLiteral(
            "Usage: pulsewright-render [--set KEY=VALUE]... SOURCE... (--list | --out DIR | --all-in-one "
            "FILE)\n"
            "                          [--skip-bad-rows] [--shard K/N] [--items A-B] [--skip-existing]\n"
            "                          [--manifest FILE] [--quiet]\n"
            "       pulsewright-render --verify FILE... [--json] [--allow-jumps] [--quiet]\n"),
        wrapped(
            QStringLiteral("Renders LTC audio (Broadcast WAVE) and VITC movies for a list of clips, exactly "
                           "as the %1 window does, without a window.")
                .arg(toQt(pulsewright::name)),
            0, 90),
        cliOptionSection(modes, CliSection::Sources, column),
        cliOptionSection(modes, CliSection::Action, column),
        QStringLiteral(R"(Renders replace existing files of the same names without a question (the window asks
first). Each file is written under a temporary name beside it
(.NAME.pw-HOST-PID-RANDOM.wav) and takes its own name only when it is complete, so a
render that is stopped, even killed, never leaves a part-made file under an output's name,
and an output name that is a symbolic link is replaced, never written through. A run
removes the temporary files of earlier runs on this host that have ended.
)"),
        cliOptionSection(modes, CliSection::Farm, column),
        cliOptionSection(modes, CliSection::Verify, column),
        cliOptionSection(modes, CliSection::General, column),
        QStringLiteral(R"(Messages the window would show go to standard error, prefixed by their source.
Progress goes to standard error: one updating line per file on a terminal; otherwise (a
pipe, a log file) one line per finished file, and a line per tenth for files of a minute
or longer. Quoted names and paths show control characters as escapes (\x1b).
)"),
        QStringLiteral(R"(Exit status:
  0  everything was rendered (or listed); notices (a name cleaned, a default name, a clip
     over midnight) do not change it
  1  a render failed (an output folder or file that cannot be written, a full disk, a
     movie FFmpeg did not make), or standard output could not be written: worth a retry
  2  bad arguments, an unknown setting or a value it cannot take, a clip, row or file that
     a source refused, or a render refused before writing: a movie size, codec or FFmpeg
     path the movies cannot use, a level out of range, two clips that would write the same
     file (names compared ignoring case and how accents are composed) or a name too long
     for a file; nothing is rendered then: do not retry
  128+N  ended by signal N (INT, TERM or HUP: 130, 143, 129): the file being written
     is removed, finished files stay
)"),
        QStringLiteral(R"(Examples:
  pulsewright-render --clip 25,10000000,00010000,1A2B3C4D,take1 --out renders/
  pulsewright-render --make-24 25 --all-in-one day/day.wav
  pulsewright-render --set VITCout=true --set codec=PNG --ale list.ale --out renders/
  pulsewright-render --verify renders/take1.wav renders/take1.mov
)"),
    }
        .join('\n');
}
