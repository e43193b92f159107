#include "standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int closeStandardOutput(int status)
{
    // A write that failed earlier (a long text fills the buffer more than once) left its
    // reason in errno; the flush's own reason comes first.
    const int earlierError = std::ferror(stdout) ? errno : 0;
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    int error = errno != 0 ? errno : earlierError;
    errno = 0;
    const bool closed = std::fclose(stdout) == 0;
    if (flushed && closed)
        return status;
    if (error == 0)
        error = errno;
    std::fprintf(stderr, "pulsewright-render: cannot write the standard output: %s\n",
        error != 0 ? std::strerror(error) : "write error");
    return status == 0 ? 1 : status;
}
