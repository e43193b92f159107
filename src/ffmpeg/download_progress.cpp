#include "download_progress.h"

#include "https_get.h"

QString downloadPrefix(const QString& target)
{
    const QString both = QStringLiteral("downloading FFmpeg / FFprobe: ");
    // Tested in this order, the last match winning.
    QString prefix = both;
    if (target.endsWith(QLatin1String("essentials.zip")))
        prefix = both;
    if (target.endsWith(QLatin1String("ffmpeg.zip")))
        prefix = QStringLiteral("downloading FFmpeg: ");
    if (target.endsWith(QLatin1String("ffprobe.zip")))
        prefix = QStringLiteral("downloading FFprobe: ");
    return prefix;
}

QString progressText(const QString& prefix, qint64 chunksWritten, qint64 bytesWritten, qint64 contentLength)
{
    if (contentLength <= 0)
        return prefix + QStringLiteral("%1 bytes").arg(bytesWritten);
    // k × 100 / (S / 8192) in whole numbers, which is exact where a fraction would round.
    return prefix + QString::number(chunksWritten * 100 * downloadChunkSize / contentLength)
        + QLatin1Char('%');
}
