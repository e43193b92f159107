#pragma once
// The pulsewright-render command line of the VITC benchmarks: one 25 fps H.264 movie of
// `seconds` with user bits 1234ABCD, burnt-in text on, no LTC.

#include <QString>
#include <QStringList>

inline QString benchDuration(int seconds)
{
    return QString("%1:%2:%3:00")
        .arg(seconds / 3600, 2, 10, QChar('0'))
        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
        .arg(seconds % 60, 2, 10, QChar('0'));
}

inline QStringList renderArguments(
    const QString& ffmpeg, int width, int height, int seconds, const QString& out)
{
    return { "--quiet", "--set", "LTCout=false", "--set", "addLTCtoVITC=false", "--set", "VITCout=true",
        "--set", "codec=H264", "--set", "FFmpeg=" + ffmpeg, "--set", QString("Hsize=%1").arg(width), "--set",
        QString("Vsize=%1").arg(height), "--clip",
        "25,10:00:00:00," + benchDuration(seconds) + ",1234ABCD,movie", "--out", out };
}
