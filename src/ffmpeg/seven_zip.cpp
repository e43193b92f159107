/*
 * Hands 7-Zip its arguments through runProgram; on Windows the start-up modifier has to be on the
 * process before that call, which starts it.
 */
#include "seven_zip.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

ProgramRun extractExecutables(const QString& sevenZip, const QString& archive, const QString& folder)
{
    ProgramProcess process;
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* arguments) {
        // Windows reads wShowWindow only when this flag is set.
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = SW_HIDE;
    });
#endif
    return runProgram(process, sevenZip,
        { QStringLiteral("e"), archive, QStringLiteral("-o") + folder, QStringLiteral("*.exe"),
            QStringLiteral("-r") },
        noTimeLimit);
}
