/*
 * Fills an import's report with warnings and shows a finished outcome to the user.
 */
#include "import_report.h"

#include "base/feedback.h"

void ImportReport::addWarnings(const QStringList& texts)
{
    for (const QString& text : texts)
        messages.append({ text, QStringLiteral("Warning") });
}

int tellImport(const ImportResult& import, Feedback& feedback)
{
    if (!import) {
        // Without a report there are no clips to count, so the reason is told and 0 returned.
        feedback.warnuser(import.error());
        return 0;
    }
    for (const ImportReport::Message& message : import->messages)
        feedback.warnuser(message.text, message.kind);
    if (!import->closingStatus.isEmpty())
        feedback.info_status(import->closingStatus);
    return import->added;
}
