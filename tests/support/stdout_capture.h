#pragma once
// Collects what the code under test prints on standard output: the program's diagnostics
// ("succes", "SAVING", "failed to import resources.themes.dark", ...) are part of its
// behaviour. File descriptor 1 is pointed at a temporary file for the capture's lifetime.

#include <QString>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

class StdoutCapture {
public:
    StdoutCapture()
    {
        std::fflush(stdout);
        file_ = std::tmpfile();
        saved_ = dup(STDOUT_FILENO);
        if (file_ && saved_ >= 0)
            dup2(fileno(file_), STDOUT_FILENO);
    }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;
    ~StdoutCapture()
    {
        restore();
        if (file_)
            std::fclose(file_);
    }

    // Everything printed so far; ends the capture.
    QString text()
    {
        restore();
        if (!file_)
            return {};
        QByteArray bytes;
        std::rewind(file_);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            bytes.append(buffer, static_cast<int>(n));
        return QString::fromLocal8Bit(bytes);
    }
    QStringList lines() { return text().split('\n', Qt::SkipEmptyParts); }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        saved_ = -1;
    }

    std::FILE* file_ = nullptr;
    int saved_ = -1;
};
