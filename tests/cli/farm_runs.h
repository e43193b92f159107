#pragma once
// pulsewright-render run as scripts and farm tasks run it: real processes, alone or side by
// side, into real folders.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

struct CliResult {
    int exitCode = -1; // -1 when it crashed
    QString out;
    QString err;
};

inline CliResult resultOf(QProcess& process)
{
    if (!process.waitForFinished(120000))
        qFatal("pulsewright-render did not end");
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

inline CliResult runCli(const QStringList& arguments, const QString& workingFolder = {})
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(PW_RENDER_CLI), arguments);
    return resultOf(process);
}

// Runs every argument list at once; their results in the same order.
inline QVector<CliResult> runTogether(const QList<QStringList>& runs)
{
    QVector<QProcess*> processes;
    for (const QStringList& arguments : runs) {
        processes << new QProcess;
        processes.last()->start(QStringLiteral(PW_RENDER_CLI), arguments);
    }
    QVector<CliResult> results;
    for (QProcess* process : processes) {
        results.append(resultOf(*process));
        delete process;
    }
    return results;
}

// The files of a folder by name, hidden ones included, with their bytes.
inline QMap<QString, QByteArray> folderContents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(info.filePath());
        files.insert(
            info.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return files;
}

// The lines of a manifest, each a JSON object.
inline QList<QJsonObject> manifestLines(const QString& path)
{
    QFile file(path);
    QList<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    return lines;
}
