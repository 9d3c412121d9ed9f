/*
 * Reads a plain file at explicit positions with pread, tracking its own position and the size
 * taken once when the file is opened. Every failure throws FileError naming the path.
 */
#include "lib_rawfile.h"

#include "errors.h"
#include "fileio.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

RawFile::RawFile(const std::string& path) : path_(path) {
    std::string why;
    fd_ = openPlainFile(path, why);
    if (fd_ < 0) fail("cannot open: " + why);
    struct stat st;
    if (::fstat(fd_, &st) != 0) fail(std::string("cannot open: ") + std::strerror(errno));
    size_ = static_cast<int64_t>(st.st_size);
}

RawFile::~RawFile() {
    if (fd_ >= 0) ::close(fd_);
}

void RawFile::fail(const std::string& what) const {
    throw FileError("Input/output error on file \"" + path_ + "\": " + what);
}

void RawFile::seek(int64_t pos) {
    // Seeking to exactly the size is allowed and marks the end; anything beyond it, or negative,
    // throws.
    if (pos < 0 || pos > size_) fail("seek to " + std::to_string(pos) + " outside the file");
    pos_ = pos;
}

size_t RawFile::readUpTo(void* buf, size_t n) {
    auto* out = static_cast<char*>(buf);
    size_t done = 0;
    while (done < n) {
        ssize_t got = ::pread(fd_, out + done, n - done, static_cast<off_t>(pos_));
        if (got < 0) {
            // Reads interrupted by a signal are retried.
            if (errno == EINTR) continue;
            fail(std::string("read error: ") + std::strerror(errno));
        }
        // Zero bytes means end of file, so the count returned can be short.
        if (got == 0) break;
        done += static_cast<size_t>(got);
        pos_ += got;
    }
    return done;
}

void RawFile::readExact(void* buf, size_t n) {
    // A short read is turned into an error here.
    if (readUpTo(buf, n) != n) fail("read past end of file");
}

} // namespace vx
