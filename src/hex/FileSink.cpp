#include "hex/FileSink.h"

#include "hex/SaveError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace bytrelle {
namespace {

constexpr size_t kWritebackBlock = 1 << 20;

// Asks the kernel to start putting a large block just written on disk, so that the flush before
// the rename finds little left to do and writing and flushing overlap. Only a hint: errors
// surface in fsync.
void StartWriteback(int fd, uint64_t offset, size_t n) {
#ifdef __linux__
    if (n >= kWritebackBlock)
        ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(n), SYNC_FILE_RANGE_WRITE);
#else
    (void)fd, (void)offset, (void)n;
#endif
}

} // namespace

FileSink::Buffer::Buffer(FileSink& sink) : sink_(sink) { setp(space_.data(), space_.data() + space_.size()); }

void FileSink::Buffer::Drain() {
    const size_t held = Held();
    setp(space_.data(), space_.data() + space_.size());
    sink_.WriteOut(reinterpret_cast<const uint8_t*>(space_.data()), held);
}

FileSink::Buffer::int_type FileSink::Buffer::overflow(int_type c) {
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize FileSink::Buffer::xsputn(const char_type* s, std::streamsize n) {
    if (static_cast<size_t>(n) < space_.size())
        return std::streambuf::xsputn(s, n);
    Drain();
    sink_.WriteOut(reinterpret_cast<const uint8_t*>(s), static_cast<size_t>(n));
    return n;
}

int FileSink::Buffer::sync() {
    Drain();
    return 0;
}

// The stream passes the sink's exceptions on as they are (its bad bit is an exception).
FileSink::FileSink(int fd, std::string shownPath)
    : fd_(fd), shownPath_(std::move(shownPath)), buffer_(*this), stream_(&buffer_) {
    stream_.exceptions(std::ios::badbit);
}

void FileSink::Write(std::span<const uint8_t> bytes) {
    stream_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void FileSink::Finish() {
    if (error_ == 0)
        buffer_.Drain();
    if (error_ != 0 || !stream_.good())
        throw SaveError(shownPath_, error_ != 0 ? error_ : EIO);
}

void FileSink::WriteOut(const uint8_t* bytes, size_t n) {
    if (error_ != 0)
        throw SaveError(shownPath_, error_);
    const uint64_t start = offset_;
    const size_t total = n;
    while (n > 0) {
        const ssize_t done = ::write(fd_, bytes, n);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0) {
            error_ = errno;
            throw SaveError(shownPath_, error_);
        }
        bytes += done;
        n -= static_cast<size_t>(done);
        offset_ += static_cast<uint64_t>(done);
    }
    StartWriteback(fd_, start, total);
}

} // namespace bytrelle
