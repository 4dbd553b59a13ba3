#pragma once
// Where the bytes of a save go: the new file, from its start on, as blocks or through an output
// stream for writers that take one. Both may be mixed; the stream's bytes are buffered, blocks
// at least as large as the buffer go straight to the file.
//
// A write that fails throws std::system_error "Cannot save "NAME": REASON", out of Write or
// out of the stream's operation alike, and every later write fails too (the stream's with
// std::ios_base::failure, as its bad bit is set), so that a writer that catches the error
// still never gets a broken file saved.
#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <streambuf>
#include <string>

namespace bytrelle {

class FileSink {
public:
    FileSink(int fd, std::string shownPath);
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    void Write(std::span<const uint8_t> bytes);
    std::ostream& Stream() { return stream_; }

    // Writes out what the stream still holds; throws when that or any write before failed.
    void Finish();
    // The bytes handed over so far.
    uint64_t Size() const { return offset_ + buffer_.Held(); }

private:
    class Buffer final : public std::streambuf {
    public:
        explicit Buffer(FileSink& sink);
        size_t Held() const { return static_cast<size_t>(pptr() - pbase()); }
        void Drain();

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char_type* s, std::streamsize n) override;
        int sync() override;

    private:
        FileSink& sink_;
        std::array<char, 1 << 16> space_;
    };

    void WriteOut(const uint8_t* bytes, size_t n);

    int fd_;
    std::string shownPath_;
    uint64_t offset_ = 0;
    int error_ = 0; // of the first write that failed
    Buffer buffer_;
    std::ostream stream_;
};

} // namespace bytrelle
