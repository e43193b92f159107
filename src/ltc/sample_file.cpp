/*
 * Gathers samples in memory and appends them to an existing WAVE file. Callers open(), then pair
 * reserve() with commit(), and end with finish(); a failed flush keeps its reason for finish() to
 * return.
 */
#include "sample_file.h"

#include "base/write_failure.h"

SampleFile::SampleFile(const QString& fileName)
    : file_(fileName)
{
}

Expected<void, QString> SampleFile::open()
{
    // Unbuffered: the samples are buffered here, in large pieces.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return Unexpected(file_.errorString());
    // Reading the layout moves the file position, so the seek to the end must follow.
    layout_ = wav::layoutOf(file_);
    clipStart_ = file_.size();
    if (!file_.seek(clipStart_))
        return Unexpected(file_.errorString());
    buffer_.reset(new char[bufferBytes]);
    return {};
}

char* SampleFile::reserve(int bytes)
{
    if (used_ + bytes > bufferBytes && !flush())
        return nullptr;
    return buffer_.get() + used_;
}

bool SampleFile::flush()
{
    // Checked before writing, so a RIFF file never grows past a length its 32-bit size can hold.
    if (!wav::canDescribe(layout_, uint64_t(file_.pos() + used_)))
        return fail(QStringLiteral("the file would pass the 4 GiB that its header can describe"));
    // A write that fills the disk returns what fitted and no reason; the next one gives it.
    for (int done = 0; done < used_;) {
        const qint64 written = file_.write(buffer_.get() + done, used_ - done);
        if (written <= 0)
            return fail(writeFailure(file_));
        done += int(written);
    }
    used_ = 0;
    return true;
}

Expected<void, QString> SampleFile::finish()
{
    // An earlier failure skips the flush; patching comes after it because the sizes derive from
    // the file's length.
    if (!failure_.isEmpty() || !flush())
        return Unexpected(failure_);
    if (Expected<void, QString> patched = wav::patchSizes(file_); !patched)
        return patched;
    file_.close();
    return {};
}

bool SampleFile::fail(const QString& reason)
{
    failure_ = reason;
    return false;
}
