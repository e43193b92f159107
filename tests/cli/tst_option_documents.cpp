// The man pages, the README and the usage texts name every option of the option table, and
// no option the programs lack.

#include "cli/cli_option_table.h"
#include "cli/cli_usage.h"
#include "test_files.h"
#include "window/program_arguments.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <tuple>
#include <utility>

namespace {

using Names = QSet<QString>;

const QString renderProgram = QStringLiteral("pulsewright-render");
const QString windowProgram = QStringLiteral("pulsewright");

QString readSource(const QString& path)
{
    return QString::fromUtf8(readFile(QStringLiteral(PW_SOURCE_DIR "/") + path));
}

// "--name" and, with `aliases`, "-a" of every option `modes` take.
Names tableNames(CliModes modes, bool aliases)
{
    Names names;
    for (const CliOption* option : cliOptions(modes)) {
        names << "--" + option->name;
        if (aliases && !option->alias.isEmpty())
            names << "-" + option->alias;
    }
    return names;
}

// Dash words not inside another word: "--all-in-one", "-h", not the "-frame" of "drop-frame"
// or a number ("-60").
Names dashWords(const QString& text, bool singleDash)
{
    static const QRegularExpression word(QStringLiteral("(?<![\\w-])--?[A-Za-z][A-Za-z0-9-]*"));
    Names words;
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const QString found = match.next().captured();
        if (singleDash || found.startsWith(QLatin1String("--")))
            words << found;
    }
    return words;
}

QString roffText(QString page)
{
    return page.replace(QLatin1String("\\-"), QLatin1String("-"));
}

// A man page defines an option in the tag of a .TP paragraph (".BI \-\-out " DIR"", ".BR \-h
// ", " \-\-help"); tags of other lists (exit statuses, keys, files) hold no dash words.
Names manPageTags(const QString& page)
{
    const QStringList lines = roffText(page).split('\n');
    Names tags;
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == QLatin1String(".TP"))
            tags += dashWords(lines[i + 1], true);
    return tags;
}

// The README's sections under `headings` ("## ..." up to the next "## ").
QString readmeSections(const QString& readme, const QStringList& headings)
{
    QString text;
    bool inside = false;
    for (const QString& line : readme.split('\n')) {
        if (line.startsWith(QLatin1String("## ")))
            inside = headings.contains(line.mid(3));
        if (inside)
            text += line + '\n';
    }
    return text;
}

// The commands of a README text: each indented code line, its backslash continuations joined,
// and each `quoted` span of the prose.
QStringList readmeCommands(const QString& text)
{
    static const QRegularExpression quoted(QStringLiteral("`([^`]*)`"));
    QStringList commands;
    QString code;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith(QLatin1String("    "))) {
            code += line;
            if (code.endsWith('\\'))
                code.chop(1);
            else
                commands << std::exchange(code, QString());
            continue;
        }
        for (auto match = quoted.globalMatch(line); match.hasNext();)
            commands << match.next().captured(1);
    }
    return commands;
}

// The README quotes other programs too (ffmpeg -i, sbatch --array, sacct --format, parallel
// --retries): an option is `program`'s when it follows the program's name in a command, up to
// the end of that command (a quote, a pipe, a ";" or "&"), or when the command starts with it,
// as prose names an option ("`--list` prints ..."). A command of another program is passed over,
// so prose names another program's option with the program: `parallel --retries`.
Names readmeOptions(const QString& text, const QString& program)
{
    const QRegularExpression named("(?:^|[\\s/\"])" + QRegularExpression::escape(program) + "(?=\\s|$)");
    static const QRegularExpression commandEnd(QStringLiteral("[\"|;&]"));
    Names options;
    for (const QString& command : readmeCommands(text)) {
        QString ours;
        if (command.startsWith(QLatin1String("--"))) {
            ours = command;
        } else {
            const QRegularExpressionMatch match = named.match(command);
            if (!match.hasMatch())
                continue;
            ours = command.mid(match.capturedEnd());
        }
        const int end = ours.indexOf(commandEnd);
        options += dashWords(end < 0 ? ours : ours.left(end), false);
    }
    return options;
}

QString listed(const Names& names)
{
    QStringList sorted = names.values();
    sorted.sort();
    return sorted.join(QStringLiteral(", "));
}

} // namespace

class TestOptionDocuments : public QObject {
    Q_OBJECT
private slots:
    void namesEveryOptionAndNoOther_data();
    void namesEveryOptionAndNoOther();
};

void TestOptionDocuments::namesEveryOptionAndNoOther_data()
{
    QTest::addColumn<QString>("source"); // the document, read before it is taken apart
    QTest::addColumn<Names>("defined"); // what the document names as options
    QTest::addColumn<Names>("mentioned"); // every option it names anywhere
    QTest::addColumn<Names>("options"); // the table's

    const CliModes render = CliMode::Render | CliMode::Verify;
    const CliModes window = CliMode::Window;
    for (const auto& [page, modes] :
        { std::pair { QStringLiteral("packaging/pulsewright-render.1.in"), render },
            std::pair { QStringLiteral("packaging/pulsewright.1.in"), window } }) {
        const QString text = readSource(page);
        QTest::newRow(qPrintable(page))
            << text << manPageTags(text) << dashWords(roffText(text), false) << tableNames(modes, true);
    }

    const QString readme = readSource(QStringLiteral("README.md"));
    const QStringList renderHeadings { "Rendering from the command line", "Running on a render farm",
        "Verifying files" };
    const QStringList windowHeadings { "The window at a glance" };
    for (const auto& [row, headings, program, modes] :
        { std::tuple { "README, command line", renderHeadings, renderProgram, render },
            std::tuple { "README, window", windowHeadings, windowProgram, window } }) {
        const QString sections = readmeSections(readme, headings);
        // Every heading is there: a renamed one must not make the check pass on nothing.
        for (const QString& heading : headings)
            QVERIFY2(sections.contains("## " + heading + '\n'), qPrintable(heading));
        const Names named = readmeOptions(sections, program);
        QTest::newRow(row) << readme << named << named << tableNames(modes, false);
    }

    for (const auto& [row, usage, modes] : { std::tuple { "pulsewright-render --help", cliUsage(), render },
             std::tuple { "pulsewright --help", programUsage(), window } }) {
        const Names named = dashWords(usage, false);
        QTest::newRow(row) << usage << named << named << tableNames(modes, false);
    }
}

void TestOptionDocuments::namesEveryOptionAndNoOther()
{
    QFETCH(QString, source);
    QFETCH(Names, defined);
    QFETCH(Names, mentioned);
    QFETCH(Names, options);
    QVERIFY(!source.isEmpty());
    QVERIFY2((options - defined).isEmpty(), qPrintable("not named: " + listed(options - defined)));
    QVERIFY2((defined - options).isEmpty(), qPrintable("no such option: " + listed(defined - options)));
    QVERIFY2((mentioned - options).isEmpty(), qPrintable("no such option: " + listed(mentioned - options)));
}

QTEST_GUILESS_MAIN(TestOptionDocuments)

#include "tst_option_documents.moc"
