#pragma once
// What the fuzz targets share: a Qt application object, a throw-away platform whose folders
// lie in a temporary folder, and feedback that goes nowhere.

#include "base/feedback.h"
#include "base/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

class SilentFeedback : public Feedback {
public:
    void info_status(const QString&) override { }
    void warnuser(const QString&, const QString&) override { }
};

// Lives for the whole run: libFuzzer calls the target again and again in one process.
inline const QTemporaryDir& fuzzFolder()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    static const QTemporaryDir folder;
    return folder;
}

inline Platform fuzzPlatform()
{
    Platform platform;
    platform.systemName = QStringLiteral("Linux");
    platform.dataFolder = fuzzFolder().filePath(QStringLiteral("data"));
    platform.tempFolder = fuzzFolder().filePath(QStringLiteral("temp"));
    platform.applicationsFolder = fuzzFolder().filePath(QStringLiteral("Applications")) + '/';
    QDir().mkpath(platform.dataFolder);
    QDir().mkpath(platform.tempFolder);
    return platform;
}

// Writes the input to the file, replacing it.
inline void writeInput(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}
