/*
 * Makes test files in three ways: by running pulsewright-render, by running FFmpeg, and by
 * encoding LTC with libltc into a Broadcast WAVE file. Both programs go through runsCleanly, so a
 * failed run leaves its error output as a test message. Two small helpers change bytes in place.
 * Failure comes back as false, or as an empty path from the render functions, so callers have to
 * check the result.
 */
#include "verify_files.h"

#include "ltc/broadcast_wave.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <QtTest>

#include <ltc.h>

#include <cmath>
#include <vector>

bool runsCleanly(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait ends after five minutes. A program that did not start or did not finish in time
    // fails the first condition, so the exit status and code are read just for a finished one.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(' ') << "\n" << process.readAllStandardError();
        return false;
    }
    return true;
}

QString renderClip(const QString& folder, const QString& clip, const QString& name, const QString& suffix,
    const QStringList& settings)
{
    QStringList arguments;
    for (const QString& setting : settings)
        arguments << "--set" << setting;
    arguments << "--clip" << clip + "," + name << "--out" << folder << "--quiet";
    return runsCleanly(PW_RENDER_CLI, arguments) ? folder + "/" + name + "." + suffix : QString();
}

QString renderMovie(const QString& folder, const QString& rate, const QString& codec, const QString& name)
{
    return renderClip(folder, rate + ",10000000,00000200,1A2B3C4D", name, "mov",
        { "VITCout=true", "addLTCtoVITC=true", "codec=" + codec });
}

bool ffmpeg(const QStringList& arguments)
{
    // Without FFmpeg on the path the program name is empty, the process cannot start and the
    // result is false.
    return runsCleanly(
        QStandardPaths::findExecutable("ffmpeg"), QStringList { "-v", "error", "-y" } + arguments);
}

bool copyBytesOver(const QString& path, qint64 from, qint64 to, qint64 count)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(from))
        return false;
    // The whole block is in memory before the write, so the two ranges may overlap. Reading moves
    // the file position, hence the second seek.
    const QByteArray bytes = file.read(count);
    return bytes.size() == count && file.seek(to) && file.write(bytes) == count;
}

bool writeLittle64(const QString& path, qint64 offset, int64_t value)
{
    QFile file(path);
    char bytes[8];
    qToLittleEndian(value, bytes);
    return file.open(QIODevice::ReadWrite) && file.seek(offset) && file.write(bytes, 8) == 8;
}

bool writeLibltcWave(const QString& path, double fps, bool dropFrame, int frames)
{
    constexpr int sampleRate = 48000;
    const int nominal = int(std::lround(fps));
    const LTC_TV_STANDARD standard = nominal == 25 ? LTC_TV_625_50
        : nominal == 24                            ? LTC_TV_FILM_24
                                                   : LTC_TV_525_60;
    LTCEncoder* encoder = ltc_encoder_create(sampleRate, fps, standard, 0);
    SMPTETimecode start {};
    start.hours = 10;
    ltc_encoder_set_timecode(encoder, &start);
    ltc_encoder_set_user_bits(encoder, 0x1A2B3C4D);
    // The frame is taken out with timecode and user bits already in it and put back once the flag
    // and the parity are set.
    LTCFrame frame;
    ltc_encoder_get_frame(encoder, &frame);
    frame.dfbit = dropFrame;
    // Setting the user bits and the flag by hand leaves the parity to us.
    ltc_frame_set_parity(&frame, standard);
    ltc_encoder_set_frame(encoder, &frame);

    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        ltc_encoder_encode_frame(encoder);
        ltcsnd_sample_t* buffer = nullptr;
        const int count = ltc_encoder_get_bufferptr(encoder, &buffer, 1);
        // libltc gives unsigned 8-bit samples around 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (int k = 0; k < count; ++k)
            samples.push_back(int16_t((int(buffer[k]) - 128) * 256));
        ltc_encoder_inc_timecode(encoder);
    }
    ltc_encoder_free(encoder);

    // Ten hours of labels; drop-frame counting skips two in 54 of every 60 minutes. At a
    // 1000/1001 rate the labels run slower than the clock.
    const bool slowed = std::abs(fps - nominal) > 0.001;
    const int64_t labels = int64_t(nominal) * 36000 - (dropFrame ? 2 * 54 * 10 : 0);
    // For 29.97 drop-frame, 1080000 - 1080 = 1078920 labels, times 48000 * 1001 / 30000, put the
    // start at sample 1727998272.
    const int64_t reference = labels * sampleRate * (slowed ? 1001 : 1000) / (int64_t(nominal) * 1000);
    const uint64_t bytes = samples.size() * 2;
    if (!makeWav(path, sampleRate, 16, 1, reference, bytes))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(file.size())
        && file.write(reinterpret_cast<const char*>(samples.data()), qint64(bytes)) == qint64(bytes)
        && wav::patchSizes(file).has_value();
}
