/*
 * Splits an edit decision list into lines and sorts them by how they begin into events, motions,
 * frame-counting changes and comments. It is one forward pass that remembers the event last begun
 * and the last counting line seen. Motion and comment lines attach to the event above them, while
 * a counting line is copied into the event lines below it, so the lines must be read in file
 * order. An event line that cannot be read becomes a problem with its line number, and the pass
 * goes on.
 */
#include "edl_events.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Source in, source out, record in, record out.
constexpr int timecodeFields = 4;

bool isNumber(const QString& field)
{
    for (const QChar c : field)
        if (!c.isDigit())
            return false;
    return !field.isEmpty();
}

// Expects upper case, as the comparison is exact. "W001" passes; a bare "W" does not, having no
// number.
bool isKnownTransition(const QString& transition)
{
    static const QStringList known { "C", "D", "K", "KB", "KO" };
    return known.contains(transition)
        || (transition.size() > 1 && transition.startsWith(QLatin1Char('W')) && isNumber(transition.mid(1)));
}

QStringList textLines(QString text)
{
    // CR LF has to go first: replacing single CRs before it would turn one line end into two and
    // shift the line numbers shown in messages.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

QRegularExpression keyword(const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

class EdlReader {
public:
    EdlText read(const QString& text)
    {
        const QStringList lines = textLines(text);
        // Empty lines are skipped in readLine but still counted here, so the numbers match the
        // file.
        for (int i = 0; i < lines.size(); ++i)
            readLine(i + 1, lines[i].trimmed());
        return std::move(result_);
    }

private:
    void readLine(int lineNumber, const QString& line)
    {
        if (line.isEmpty())
            return;
        if (line.startsWith(QLatin1Char('*'))) {
            readComment(line);
            return;
        }
        static const QRegularExpression fcm = keyword(QStringLiteral("^FCM\\s*:(.*)$"));
        const QRegularExpressionMatch match = fcm.match(line);
        if (match.hasMatch()) {
            readCounting(lineNumber, match.captured(1).simplified().toUpper());
            return;
        }
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        // From here the first field alone decides; a TITLE line matches neither branch and is
        // dropped.
        if (isNumber(fields.first()))
            readEvent(lineNumber, fields);
        else if (fields.first().compare(QLatin1String("M2"), Qt::CaseInsensitive) == 0)
            readMotion(lineNumber, fields);
    }

    void readMotion(int lineNumber, const QStringList& fields)
    {
        bool number = false;
        // value(2) is empty on a short line, which makes the conversion fail, so a true number
        // also proves that fields[1] exists.
        const double speed = fields.value(2).toDouble(&number);
        if (number && !result_.events.isEmpty())
            result_.events.last().motions.append({ lineNumber, fields[1], speed });
    }

    void readCounting(int lineNumber, const QString& value)
    {
        if (value == QLatin1String("DROP FRAME"))
            counting_ = EdlCounting::DropFrame;
        else if (value == QLatin1String("NON-DROP FRAME") || value == QLatin1String("NON DROP FRAME"))
            counting_ = EdlCounting::NonDropFrame;
        else
            return;
        // Reached only for a known value: an unknown one keeps the previous counting and its line.
        // The importer compares this number to see whether a counting line is new to it.
        countingLine_ = lineNumber;
    }

    void readEvent(int lineNumber, const QStringList& fields)
    {
        int next = 4; // number, reel, channels, transition
        if (fields.size() < next) {
            tooFewFields(lineNumber, fields.size());
            return;
        }
        QString transition = fields[3].toUpper();
        // Keys are written "KB" and "KO" or, as the format once had them, "K B" and "K O".
        if (transition == QLatin1String("K") && fields.size() > next
            && (fields[next].toUpper() == QLatin1String("B") || fields[next].toUpper() == QLatin1String("O")))
            transition += fields[next++].toUpper();
        if (!isKnownTransition(transition)) {
            unknownTransition(lineNumber, fields);
            return;
        }
        // The duration of a dissolve, wipe or key; a number only where four timecodes follow it.
        if (fields.size() - next > timecodeFields && isNumber(fields[next]))
            ++next;
        // With "002 A001 V D 024" and four timecodes there are nine fields: five remain from index
        // 4, "024" is skipped and four are left. Fields after the fourth timecode are ignored.
        if (fields.size() - next < timecodeFields) {
            tooFewFields(lineNumber, fields.size());
            return;
        }
        const EdlSource source { lineNumber, fields[1], fields[next], fields[next + 1], fields[next + 2],
            fields[next + 3], counting_, countingLine_ };
        QVector<EdlEvent>& events = result_.events;
        // Only neighbouring lines share an event, and numbers are compared as text: "1" after
        // "001" begins a new one.
        if (events.isEmpty() || events.last().number != fields[0])
            events.append(EdlEvent { fields[0], {}, {}, {}, {}, {} });
        events.last().sources.append(source);
    }

    // A reel name of several words, or a field too many, moves the transition to the right:
    // where a transition and the timecodes stand further on, the field before them is named.
    void unknownTransition(int lineNumber, const QStringList& fields)
    {
        // For "001 MY REEL V C" and four timecodes, field 3 is "V", which is no transition. At
        // index 4 stands "C" with four fields after it, and mid(1, 2) names the reel "MY REEL".
        for (int at = 4; at < fields.size(); ++at) {
            const int timecodesAfter = fields.size() - at - 1;
            if (isKnownTransition(fields[at].toUpper())
                && (timecodesAfter == timecodeFields
                    || (timecodesAfter == timecodeFields + 1 && isNumber(fields[at + 1])))) {
                problem(lineNumber,
                    QStringLiteral(
                        "the reel \"%1\" holds a space, or the line has a field too many: a reel name "
                        "is one word, followed by the channels, the transition and four timecodes; "
                        "not imported.")
                        .arg(fields.mid(1, at - 2).join(QLatin1Char(' '))));
                return;
            }
        }
        problem(lineNumber,
            QStringLiteral("the transition \"%1\" is none of C, D, Wnnn, K, KB, KO; not imported.")
                .arg(fields[3]));
    }

    void readComment(const QString& line)
    {
        if (result_.events.isEmpty())
            return;
        static const QRegularExpression from
            = keyword(QStringLiteral("^\\*\\s*FROM\\s+CLIP\\s+NAME\\s*:(.*)$"));
        static const QRegularExpression to = keyword(QStringLiteral("^\\*\\s*TO\\s+CLIP\\s+NAME\\s*:(.*)$"));
        static const QRegularExpression file = keyword(QStringLiteral("^\\*\\s*SOURCE\\s+FILE\\s*:(.*)$"));
        EdlEvent& event = result_.events.last();
        for (const auto& [pattern, value] : { std::pair { &from, &event.fromClipName },
                 { &to, &event.toClipName }, { &file, &event.sourceFile } }) {
            const QRegularExpressionMatch match = pattern->match(line);
            // The first comment of a kind that holds text wins; a later one in the same event does
            // not overwrite it.
            if (match.hasMatch() && value->isEmpty())
                *value = match.captured(1).trimmed();
        }
    }

    void tooFewFields(int lineNumber, int count)
    {
        problem(lineNumber,
            QStringLiteral("the event line has %1 field(s), too few for a reel, channels, a transition and "
                           "four timecodes; not imported.")
                .arg(count));
    }

    void problem(int lineNumber, const QString& text) { result_.problems.append({ lineNumber, text }); }

    EdlText result_;
    EdlCounting counting_ = EdlCounting::Unstated;
    int countingLine_ = 0;
};

} // namespace

EdlText readEdlEvents(const QString& text)
{
    return EdlReader().read(text);
}
