#include "ale_import.h"

#include "clip_entry.h"
#include "prefs/prefs.h"
#include "tab_separated.h"
#include "timecode/timecode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

// An import of a thousand bad rows should not become a thousand lines of message.
constexpr int listedProblems = 20;

const QString startTitle = QStringLiteral("Start");
const QString endTitle = QStringLiteral("End");
const QString nameTitle = QStringLiteral("Name");

// The rates an "FPS" line selects, exactly as ALE files write them. Anything else (23.98,
// 25.00, 29.97 DF) leaves the selection alone.
bool isSelectableFps(const QString& value)
{
    static const QStringList rates { "25", "23.976", "29.97", "24", "30" };
    return rates.contains(value);
}

bool holdsNothing(const QStringList& fields)
{
    for (const QString& field : fields)
        if (!field.trimmed().isEmpty())
            return false;
    return true;
}

// A Start enters the in field exactly as the file gives it, so an eleven-character text must
// read as hours, minutes, seconds and frames before the row is entered.
bool readsAsTimecode(const QString& text)
{
    try {
        Timecode::parse_timecode(text.toStdString());
        return true;
    } catch (const TimecodeError&) {
        return false;
    }
}

std::optional<int> position(const QStringList& titles, const QString& title)
{
    const int at = titles.indexOf(title);
    return at < 0 ? std::nullopt : std::optional<int>(at);
}

QString quoted(const QString& text)
{
    return QStringLiteral("\"%1\"").arg(text);
}

class AleImport {
public:
    explicit AleImport(ClipEntry& entry)
        : entry_(entry)
    {
    }

    void read(const TabSeparatedText& text)
    {
        for (const TabSeparatedLine& line : text.lines)
            readLine(line);
        if (text.unclosedQuoteLine)
            problem(text.unclosedQuoteLine,
                QStringLiteral("a quoted field is never closed; the rest of the file was read as its text."));
    }

    int added() const { return added_; }
    const QStringList& problems() const { return problems_; }
    int problemCount() const { return problemCount_; }
    bool refusedSomething() const { return refused_; }

private:
    // The checks in the order ALE files need them: the FPS line, the column titles on the
    // line after "Column", then the rows after "Data".
    void readLine(const TabSeparatedLine& line)
    {
        const QString& first = line.fields.first();
        if (first == QLatin1String("FPS") && line.fields.size() > 1 && isSelectableFps(line.fields[1]))
            entry_.selectRate(line.fields[1]);
        if (headerNext_) {
            headerNext_ = false;
            readTitles(line);
        }
        if (first == QLatin1String("Column"))
            headerNext_ = true;
        if (inData_)
            importRow(line);
        if (first == QLatin1String("Data"))
            inData_ = start_ && end_;
    }

    void readTitles(const TabSeparatedLine& line)
    {
        start_ = position(line.fields, startTitle);
        end_ = position(line.fields, endTitle);
        name_ = position(line.fields, nameTitle);
        QStringList missing;
        for (const auto& [at, title] : { std::pair { start_, startTitle }, { end_, endTitle } })
            if (!at)
                missing << quoted(title);
        if (!missing.isEmpty())
            problem(line.lineNumber,
                QStringLiteral("the column titles have no %1; no clip can be read.")
                    .arg(missing.join(QStringLiteral(" and "))));
        else if (!name_)
            note(line.lineNumber,
                QStringLiteral("the column titles have no \"Name\"; the clips get their default names."));
    }

    void importRow(const TabSeparatedLine& line)
    {
        const QStringList& fields = line.fields;
        // Exports end with lines of lone tabs; they hold no clip, like blank lines.
        if (holdsNothing(fields))
            return;
        if (fields.size() <= std::max(*start_, *end_)) {
            problem(line.lineNumber,
                QStringLiteral("the row has %1 field(s), too few to reach its Start and End; not imported.")
                    .arg(fields.size()));
            return;
        }
        const QString& start = fields[*start_];
        const QString& end = fields[*end_];
        const QString name
            = fileNameOf(line.lineNumber, name_ && *name_ < fields.size() ? fields[*name_] : QString());
        for (const auto& [text, title] : { std::pair { start, startTitle }, { end, endTitle } }) {
            // Shorter or longer texts are refused by the clip entry with its own message.
            if (text.size() == 11 && !readsAsTimecode(text)) {
                problem(line.lineNumber,
                    QStringLiteral("the %1 %2 is not a timecode; not imported.").arg(title, quoted(text)));
                return;
            }
        }
        if (start.contains(';'))
            entry_.selectRate(QStringLiteral("29.97d"));
        entry_.putText(ClipEntry::Field::In, start);
        entry_.set_tc_out(end);
        if (entry_.add_clip(name))
            ++added_;
    }

    // The Name names the clip's output files in the render folder: a folder part or a name
    // of dots would put them somewhere else.
    QString fileNameOf(int lineNumber, const QString& name)
    {
        QString safe = name;
        safe.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
        if (safe == QLatin1String(".") || safe == QLatin1String(".."))
            safe.clear();
        if (safe != name)
            note(lineNumber,
                QStringLiteral("the Name %1 cannot name a file in the render folder; the clip is named %2.")
                    .arg(quoted(name), safe.isEmpty() ? QStringLiteral("by its timecode") : quoted(safe)));
        return safe;
    }

    // A row or the whole list not imported.
    void problem(int lineNumber, const QString& text)
    {
        refused_ = true;
        note(lineNumber, text);
    }

    // Imported, but not quite as the file says.
    void note(int lineNumber, const QString& text)
    {
        if (++problemCount_ <= listedProblems)
            problems_ << QStringLiteral("line %1: %2").arg(lineNumber).arg(text);
    }

    ClipEntry& entry_;
    bool headerNext_ = false;
    bool inData_ = false;
    std::optional<int> start_;
    std::optional<int> end_;
    std::optional<int> name_;
    int added_ = 0;
    QStringList problems_;
    int problemCount_ = 0;
    bool refused_ = false;
};

QString problemReport(const QString& path, const AleImport& import)
{
    QStringList lines { QStringLiteral("In the ALE file %1:").arg(quoted(path)) };
    lines << import.problems();
    if (import.problemCount() > listedProblems)
        lines << QStringLiteral("and %1 more.").arg(import.problemCount() - listedProblems);
    return lines.join('\n');
}

} // namespace

int import_ale(const QString& path, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    prefs.setText(QStringLiteral("lastloc"), QFileInfo(path).absolutePath());
    const QString shownPath = QDir::toNativeSeparators(path);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        feedback.warnuser(
            QStringLiteral("Cannot read the ALE file %1: %2").arg(quoted(shownPath), file.errorString()));
        return 0;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0')) {
        feedback.warnuser(QStringLiteral("%1 is not an ALE file: it is not text.").arg(quoted(shownPath)));
        return 0;
    }

    AleImport import(entry);
    {
        ClipEntry::ClipBatch batch(entry);
        import.read(readTabSeparated(QString::fromLocal8Bit(bytes)));
    }
    if (import.refusedSomething())
        feedback.warnuser(problemReport(shownPath, import));
    else if (import.problemCount())
        feedback.notice(problemReport(shownPath, import));
    return import.added();
}
