#include "ale_import.h"

#include "base/feedback.h"
#include "base/std_text.h"
#include "clip_entry.h"
#include "clip_file_name.h"
#include "entry_messages.h"
#include "list_file_text.h"
#include "list_problems.h"
#include "list_timecode.h"
#include "prefs/prefs.h"
#include "tab_separated.h"
#include "timecode/frame_rate.h"
#include "timecode/timecode.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {

// A cell quoted in a message is cut here: a broken list can hold a field of any length.
constexpr int quotedLength = 40;

const QString startTitle = QStringLiteral("Start");
const QString endTitle = QStringLiteral("End");
const QString nameTitle = QStringLiteral("Name");
const QString fpsTitle = QStringLiteral("FPS");

// The rate an FPS value names, as exports write it: a pulled-down rate also rounded to two
// decimals, trailing zeros ("24.00") make no difference, and a "DF" or "NDF" after it says how a rate counts
// that can count both ways. Empty when the value names no rate this program makes.
QString madeRate(const QString& value)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d+(?:\\.\\d+)?) *(DF|NDF)?$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(value);
    if (!match.hasMatch())
        return {};
    const bool dropFrame = match.captured(2).toUpper() == QLatin1String("DF");
    const FrameRate* rate = frame_rates::nearest(match.captured(1).toDouble(), dropFrame);
    return rate ? toQt(rate->value) : QString();
}

// The rate of a row whose Start has a ";", from the rate its FPS names (the heading's or its
// own): that rate's drop-frame row or, where it never drops frames ("same", 25), the
// drop-frame row of as many labels a second, else the table's first drop-frame rate.
QString dropFrameRate(const QString& listed)
{
    const FrameRate* row = frame_rates::find(toStd(listed));
    if (const FrameRate* counted = row ? frame_rates::withCounting(*row, true) : nullptr)
        return toQt(counted->value);
    const auto& rates = frame_rates::all();
    const auto sameLabels = std::find_if(rates.begin(), rates.end(), [row](const FrameRate& rate) {
        return rate.dropFrame() && row && rate.framesPerSecond == row->framesPerSecond;
    });
    if (sameLabels != rates.end())
        return toQt(sameLabels->value);
    return toQt(std::find_if(rates.begin(), rates.end(), [](const FrameRate& rate) {
        return rate.dropFrame();
    })->value);
}

bool holdsNothing(const QStringList& fields)
{
    for (const QString& field : fields)
        if (!field.trimmed().isEmpty())
            return false;
    return true;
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

QString quotedCell(const QString& text)
{
    return quoted(text.size() > quotedLength ? text.left(quotedLength) + QChar(0x2026) : text);
}

// The clip gets the timecode's own text at its rate ("01;18;00;02" becomes "01:18:00;02"),
// so whatever reads the clip later sees one spelling.
QString normalised(const QString& text, const Rate* rate)
{
    // Without a rate ("same") add_clip refuses the row with its own reason.
    if (!rate)
        return text;
    const Expected<Timecode> value = Timecode::fromText(*rate, toStd(text));
    return value ? toQt(value->text()) : text;
}

// Where the data rows hold what a clip needs.
struct Columns {
    int start = 0;
    int end = 0;
    std::optional<int> name;
    std::optional<int> fps; // a clip's own rate, over the heading's: bins mix rates
};

class AleImport {
public:
    explicit AleImport(ClipEntry& entry)
        : entry_(entry)
        , listRate_(entry.rate())
    {
    }

    void read(const QString& text)
    {
        TabSeparatedReader reader(text);
        TabSeparatedLine line;
        while (reader.next(line))
            readLine(line);
        if (reader.unclosedQuoteLine())
            refusal(reader.unclosedQuoteLine(),
                QStringLiteral("a quoted field is never closed; the rest of the file was read as its text."));
    }

    // Notices say how something was read; refusals say what was not imported.
    void notice(int lineNumber, const QString& text) { problem(lineNumber, text); }
    void refusal(int lineNumber, const QString& text)
    {
        refused_ = true;
        problem(lineNumber, text);
    }

    int added() const { return added_; }
    bool refused() const { return refused_; }
    // Why the text is no ALE file at all, or nothing.
    QString notAnAle() const
    {
        if (!sawColumn_)
            return QStringLiteral("it has no Column line");
        if (!inData_)
            return QStringLiteral("it has no Data line");
        return {};
    }
    const ListProblems& problems() const { return problems_; }
    // What the clip entry had to tell of the rows, in their order.
    const QStringList& entryTold() const { return entryTold_; }

private:
    // "Column" announces the titles on the next line and "Data" the rows after it; inside
    // the data every line is a row, whatever its first field (a clip may be named "Column").
    // Other lines before the data are headings of key and value pairs, one pair or several.
    void readLine(const TabSeparatedLine& line)
    {
        if (inData_) {
            if (columns_)
                importRow(line, *columns_);
            return;
        }
        if (titlesNext_) {
            titlesNext_ = false;
            readTitles(line);
            return;
        }
        const QString& first = line.fields.first();
        if (first == QLatin1String("Column"))
            titlesNext_ = sawColumn_ = true;
        else if (first == QLatin1String("Data"))
            inData_ = true;
        else
            readHeadings(line);
    }

    void readHeadings(const TabSeparatedLine& line)
    {
        for (int key = 0; key + 1 < line.fields.size(); key += 2)
            if (line.fields[key] == QLatin1String("FPS"))
                readFps(line.lineNumber, line.fields[key + 1].trimmed());
    }

    void readFps(int lineNumber, const QString& value)
    {
        const QString rate = madeRate(value);
        if (!rate.isEmpty()) {
            listRate_ = rate;
            entry_.selectRate(rate);
        } else if (!value.isEmpty()) {
            notice(lineNumber,
                QStringLiteral("the FPS %1 is no frame rate Pulsewright makes; the rows are read at the rate "
                               "selected, %2.")
                    .arg(quotedCell(value), listRate_));
        }
    }

    // The row's FPS cell where it names a rate, else the heading's (or the selected) rate.
    QString listedRate(const TabSeparatedLine& line, const Columns& columns)
    {
        const QString value = columns.fps && *columns.fps < line.fields.size()
            ? line.fields[*columns.fps].trimmed()
            : QString();
        if (value.isEmpty())
            return listRate_;
        const QString rate = madeRate(value);
        if (rate.isEmpty())
            notice(line.lineNumber,
                QStringLiteral("the FPS %1 is no frame rate Pulsewright makes; the row is read at %2.")
                    .arg(quotedCell(value), listRate_));
        return rate.isEmpty() ? listRate_ : rate;
    }

    void readTitles(const TabSeparatedLine& line)
    {
        const std::optional<int> start = position(line.fields, startTitle);
        const std::optional<int> end = position(line.fields, endTitle);
        const std::optional<int> name = position(line.fields, nameTitle);
        columns_.reset();
        QStringList missing;
        for (const auto& [at, title] : { std::pair { start, startTitle }, { end, endTitle } })
            if (!at)
                missing << quoted(title);
        if (!missing.isEmpty()) {
            refusal(line.lineNumber,
                QStringLiteral("the column titles have no %1; no clip can be read.")
                    .arg(missing.join(QStringLiteral(" and "))));
            return;
        }
        if (!name)
            notice(line.lineNumber,
                QStringLiteral("the column titles have no \"Name\"; the clips get their default names."));
        columns_ = Columns { *start, *end, name, position(line.fields, fpsTitle) };
    }

    void importRow(const TabSeparatedLine& line, const Columns& columns)
    {
        const QStringList& fields = line.fields;
        // Exports end with lines of lone tabs; they hold no clip, like blank lines.
        if (holdsNothing(fields))
            return;
        if (fields.size() <= std::max(columns.start, columns.end)) {
            refusal(line.lineNumber,
                QStringLiteral("the row has %1 field(s), too few to reach its Start and End; not imported.")
                    .arg(fields.size()));
            return;
        }
        // Exports pad cells with spaces; the timecode is what stands between them.
        const QString start = fields[columns.start].trimmed();
        const QString end = fields[columns.end].trimmed();
        // Lists mark drop-frame counting with a ";" anywhere in the Start ("01;18;00;02" too),
        // row by row: a ";" row says nothing of the rows after it.
        const QString listed = listedRate(line, columns);
        const QString rate = start.contains(';') ? dropFrameRate(listed) : listed;
        // A row at the selected rate (the usual one: the FPS heading's) is not read again.
        const bool selected = rate == entry_.rate();
        const std::optional<Expected<Rate>> rowRate
            = selected ? std::nullopt : std::optional(Rate::parse(toStd(rate)));
        const Rate* counted = selected ? entry_.selectedRate() : *rowRate ? &**rowRate : nullptr;
        for (const auto& [text, title] : { std::pair { start, startTitle }, { end, endTitle } }) {
            if (const Expected<void, QString> readable = listTimecodeReadable(text, counted); !readable) {
                refusal(line.lineNumber,
                    QStringLiteral("the %1 %2 %3; not imported.")
                        .arg(title, quotedCell(text), readable.error()));
                return;
            }
        }
        const QString name = fileNameOf(line.lineNumber,
            columns.name && *columns.name < fields.size() ? fields[*columns.name] : QString());
        if (!selected) {
            if (counted)
                entry_.selectRate(*counted);
            else
                entry_.selectRate(rate);
        }
        entry_.putText(ClipEntry::Field::In, normalised(start, counted));
        entryTold_ << entryMessages(entry_.set_tc_out(normalised(end, counted)));
        const Expected<AddedClip, QString> clip = entry_.add_clip(name);
        entryTold_ << entryMessages(clip);
        if (clip)
            ++added_;
    }

    // The Name names the clip's output files in the render folder, on whatever system the
    // folder is used.
    QString fileNameOf(int lineNumber, const QString& name)
    {
        const QString safe = cleanClipFileName(name);
        if (safe != withoutMediaExtension(name))
            notice(lineNumber,
                QStringLiteral("the Name %1 cannot name a file in the render folder; the clip is named %2.")
                    .arg(quotedCell(name),
                        safe.isEmpty() ? QStringLiteral("by its timecode") : quotedCell(safe)));
        return safe;
    }

    void problem(int lineNumber, const QString& text) { problems_.add(lineNumber, text); }

    ClipEntry& entry_;
    QString listRate_; // the heading's FPS, or the rate selected before the import
    bool titlesNext_ = false;
    bool sawColumn_ = false;
    bool inData_ = false;
    std::optional<Columns> columns_;
    int added_ = 0;
    bool refused_ = false;
    ListProblems problems_;
    QStringList entryTold_;
};

} // namespace

ImportResult import_ale(const QString& path, ClipEntry& entry, Prefs& prefs)
{
    prefs.setText(SettingKey::lastloc, QFileInfo(path).absolutePath());
    const QString shownPath = QDir::toNativeSeparators(path);

    const Expected<ListFileText, ListFileProblem> file = readListFileText(path);
    if (!file)
        return Unexpected(file.error().message(QStringLiteral("ALE"), shownPath));

    AleImport import(entry);
    if (file->windows1252Line)
        import.notice(file->windows1252Line,
            QStringLiteral("the text is not UTF-8; the file was read as Windows-1252."));
    {
        ClipEntry::ClipBatch batch(entry);
        import.read(file->text);
    }
    if (!import.notAnAle().isEmpty())
        return Unexpected(
            QStringLiteral("%1 is not an ALE file: %2.").arg(quoted(shownPath), import.notAnAle()));
    ImportReport report;
    report.added = import.added();
    report.addWarnings(import.entryTold());
    if (!import.problems().isEmpty())
        report.messages.append(
            { import.problems().report(QStringLiteral("In the ALE file %1:").arg(quoted(shownPath))),
                import.refused() ? QStringLiteral("Warning") : Feedback::notice() });
    return report;
}
