/*
 * Checks that a byte stream gives the right numbers, positions and errors whether it owns its
 * bytes or reads them from an attached source. The parameterised read tests pair each row of bytes
 * with both kinds of stream, and the write test fills an owned buffer, then rewinds and reads the
 * value back. Later tests attach sources that behave differently: one changed in place, one that
 * hands out bytes only by copying, a snapshot of an edited hex document and a file. Reads and
 * writes share one position, so the order of calls in a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hex/HexDocument.h"
#include "hex/MemoryByteSource.h"
#include "result/ByteStream.h"

namespace bytrelle {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every read test runs against a stream over its own buffer and one attached to a source.
enum StreamKind { ownBuffer, attachedSource };

// The bytes are moved into whichever side owns them, so both kinds of stream present the same data
// and a row needs just one expected value.
ByteStream MakeStream(StreamKind kind, Bytes bytes) {
    if (kind == ownBuffer)
        return ByteStream(std::move(bytes));
    ByteStream stream;
    stream.Attach(std::make_shared<MemoryByteSource>(std::move(bytes)));
    return stream;
}

struct ReadRow {
    const char* name;
    Bytes bytes;
    bool bigEndian;
    int width; // 1 to 8
    std::uint64_t value;
};

std::endian Order(bool bigEndian) { return bigEndian ? std::endian::big : std::endian::little; }

void PrintTo(const ReadRow& row, std::ostream* os) { *os << row.name; }

class StreamReadTest : public ::testing::TestWithParam<std::tuple<StreamKind, ReadRow>> {};

// The position must move by exactly the width. Bytes 12 34 56 78 give 0x78563412, or 2018915346,
// in little-endian order and 0x12345678, or 305419896, in big-endian order.
TEST_P(StreamReadTest, ReadsInTheGivenByteOrder) {
    const auto& [kind, row] = GetParam();
    ByteStream stream = MakeStream(kind, row.bytes);
    EXPECT_EQ(stream.ReadUnsigned(static_cast<std::size_t>(row.width), Order(row.bigEndian)), row.value);
    EXPECT_EQ(stream.Position(), row.width);
}

INSTANTIATE_TEST_SUITE_P(
    ByteStream, StreamReadTest,
    ::testing::Combine(
        ::testing::Values(ownBuffer, attachedSource),
        ::testing::Values(ReadRow{"byte_ff", {0xFF}, false, 1, 255},
                          ReadRow{"word_little", {0x34, 0x12}, false, 2, 0x1234},
                          ReadRow{"word_big", {0x12, 0x34}, true, 2, 0x1234},
                          ReadRow{"word_all_ones", {0xFF, 0xFF}, false, 2, 65535},
                          ReadRow{"int_little", {0x12, 0x34, 0x56, 0x78}, false, 4, 2018915346},
                          ReadRow{"int_big", {0x12, 0x34, 0x56, 0x78}, true, 4, 305419896},
                          ReadRow{"int_all_ones", {0xFF, 0xFF, 0xFF, 0xFF}, true, 4, 0xFFFFFFFF},
                          ReadRow{"int_sign_bit_little", {0, 0, 0, 0x80}, false, 4, 0x80000000},
                          ReadRow{"three_little", {0x56, 0x34, 0x12}, false, 3, 0x123456},
                          ReadRow{"three_big", {0x12, 0x34, 0x56}, true, 3, 0x123456},
                          ReadRow{"eight_big", {1, 2, 3, 4, 5, 6, 7, 0x88}, true, 8,
                                  0x0102030405060788})),
    [](const auto& info) {
        // Both streams run the same rows, so the prefix keeps the test names apart; googletest
        // does not accept duplicates.
        return std::string(std::get<0>(info.param) == ownBuffer ? "own_" : "source_") +
               std::get<1>(info.param).name;
    });

struct ShortReadRow {
    const char* name;
    Bytes bytes;
    std::int64_t start;
    int width;
};

void PrintTo(const ShortReadRow& row, std::ostream* os) { *os << row.name; }

class StreamShortReadTest
    : public ::testing::TestWithParam<std::tuple<StreamKind, ShortReadRow>> {};

// A read that runs short fails, yet it uses up the remaining bytes. The error reports where the
// read began, not where the data ended: with 3 bytes, a read of 2 from position 2 reports offset 2
// and leaves the position at 3.
TEST_P(StreamShortReadTest, ConsumesWhatIsThereAndFails) {
    const auto& [kind, row] = GetParam();
    ByteStream stream = MakeStream(kind, row.bytes);
    stream.SetPosition(row.start);
    try {
        stream.ReadUnsigned(static_cast<std::size_t>(row.width), std::endian::little);
        FAIL() << "read did not fail";
    } catch (const StreamError& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
        EXPECT_EQ(e.Offset(), row.start);
    }
    EXPECT_EQ(stream.Position(), stream.Size());
}

// The row int_at_end starts at the size itself and empty has no data, so there the failed read has
// nothing to consume.
INSTANTIATE_TEST_SUITE_P(
    ByteStream, StreamShortReadTest,
    ::testing::Combine(::testing::Values(ownBuffer, attachedSource),
                       ::testing::Values(ShortReadRow{"int_of_three_bytes", {1, 2, 3}, 0, 4},
                                         ShortReadRow{"word_at_last_byte", {1, 2, 3}, 2, 2},
                                         ShortReadRow{"int_at_end", {1, 2}, 2, 4},
                                         ShortReadRow{"empty", {}, 0, 2})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == ownBuffer ? "own_" : "source_") +
               std::get<1>(info.param).name;
    });

struct WriteRow {
    const char* name;
    bool bigEndian;
    int width;
    std::uint32_t value;
    Bytes bytes;
};

void PrintTo(const WriteRow& row, std::ostream* os) { *os << row.name; }

class StreamWriteTest : public ::testing::TestWithParam<WriteRow> {};

// A new stream starts empty, so the write has to grow it. 0xFFFFFFFE comes back as that same
// number, since the unsigned read does not extend the sign.
TEST_P(StreamWriteTest, WritesInTheGivenByteOrderAndReadsBack) {
    const WriteRow& row = GetParam();
    ByteStream stream;
    const auto width = static_cast<std::size_t>(row.width);
    stream.WriteUnsigned(row.value, width, Order(row.bigEndian));
    EXPECT_EQ(stream.Buffer(), row.bytes);
    EXPECT_EQ(stream.Position(), row.width);

    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadUnsigned(width, Order(row.bigEndian)), row.value);
}

INSTANTIATE_TEST_SUITE_P(
    ByteStream, StreamWriteTest,
    ::testing::Values(WriteRow{"byte", false, 1, 0xAB, {0xAB}},
                      WriteRow{"word_little", false, 2, 0x1234, {0x34, 0x12}},
                      WriteRow{"word_big", true, 2, 0x1234, {0x12, 0x34}},
                      WriteRow{"int_little", false, 4, 0x12345678, {0x78, 0x56, 0x34, 0x12}},
                      WriteRow{"int_big", true, 4, 0x12345678, {0x12, 0x34, 0x56, 0x78}},
                      WriteRow{"int_negative_big", true, 4, 0xFFFFFFFE, {0xFF, 0xFF, 0xFF, 0xFE}},
                      WriteRow{"three_big", true, 3, 0xABCDEF, {0xAB, 0xCD, 0xEF}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteStream, StartsEmpty) {
    const ByteStream stream;
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Position(), 0);
}

TEST(ByteStream, WritesOverwriteThenGrow) {
    ByteStream stream(Bytes{1, 2, 3});
    stream.SetPosition(2);
    // The low byte AA replaces the 3 at index 2, and BB has no byte to replace, so the buffer
    // grows to four.
    stream.WriteUnsigned(0xBBAA, 2, std::endian::little);
    EXPECT_EQ(stream.Buffer(), (Bytes{1, 2, 0xAA, 0xBB}));
}

TEST(ByteStream, AttachedStreamIsReadOnlyAndSeesTheSourceLive) {
    auto source = std::make_shared<MemoryByteSource>(Bytes{1, 2});
    ByteStream stream;
    stream.Attach(source);
    EXPECT_THROW(stream.WriteUInt8(0), StreamError);
    source->MutableBytes()[0] = 9; // a change of the source is not a copy's
    // Reading the first byte here also shows that the refused write did not move the position.
    EXPECT_EQ(stream.ReadUInt8(), 9);
}

// A source without bytes in memory to view, like a file read block by block.
class PiecewiseSource : public IByteSource {
public:
    std::uint64_t Size() const override { return 6; }
    std::size_t Read(std::uint64_t offset, std::size_t count,
                     std::uint8_t* destination) const override {
        // Stops at the end and returns how many bytes were copied: a request for 4 at offset 4
        // gives 0x14 and 0x15 and returns 2. An offset at or past the end returns 0.
        std::size_t n = 0;
        for (; n < count && offset + n < Size(); ++n)
            destination[n] = static_cast<std::uint8_t>(0x10 + offset + n);
        return n;
    }
};

TEST(ByteStream, ReadsASourceWithoutContiguousBlock) {
    ByteStream stream;
    stream.Attach(std::make_shared<PiecewiseSource>());
    EXPECT_EQ(stream.ReadUnsigned(2, std::endian::big), 0x1011u);
    // Goes on at offset 2, where the first read stopped, and takes the last four bytes, so that
    // the next read of even one byte fails.
    EXPECT_EQ(stream.ReadUnsigned(4, std::endian::big), 0x12131415u);
    EXPECT_THROW(stream.ReadUInt8(), StreamError);
}

// A hex document's snapshot is read where it lies: reads inside a piece and reads across the
// borders between the loaded bytes and an edit, in both byte orders. A later edit of the
// document does not reach the stream.
TEST(ByteStream, ReadsAnEditedHexDocumentSnapshot) {
    HexDocument doc;
    doc.LoadBytes(Bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
    // The document now reads 01 02 AA BB 05 06 07 08, which the rows below are worked out from:
    // four bytes from position 1 are 02 AA BB 05, so 0x05BBAA02 little-endian and 0x02AABB05
    // big-endian.
    doc.WriteValue(2, Bytes{0xAA, 0xBB});
    ByteStream stream;
    stream.Attach(doc.Snapshot());
    EXPECT_EQ(stream.Size(), 8);

    struct Row {
        bool bigEndian;
        std::int64_t position;
        int width;
        std::int64_t value;
    };
    const Row rows[] = {
        {false, 2, 2, 0xBBAA},     {true, 2, 2, 0xAABB},
        {false, 1, 4, 0x05BBAA02}, {true, 1, 4, 0x02AABB05},
        {false, 3, 1, 0xBB},       {true, 0, 1, 0x01},
        {false, 6, 2, 0x0807},     {true, 6, 2, 0x0708},
        {false, 0, 4, 0xBBAA0201}, {true, 4, 4, 0x05060708},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "at " << row.position << ", " << row.width
                                        << " bytes, big endian " << row.bigEndian);
        stream.SetPosition(row.position);
        const std::uint64_t value =
            stream.ReadUnsigned(static_cast<std::size_t>(row.width), Order(row.bigEndian));
        EXPECT_EQ(value, static_cast<std::uint64_t>(row.value));
        EXPECT_EQ(stream.Position(), row.position + row.width);
    }

    doc.WriteValue(0, Bytes{0xFF});
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadUInt8(), 0x01);
    // One byte is left at position 7, so a read of two fails and still moves the position to the
    // end, as in the short-read test.
    stream.SetPosition(7);
    EXPECT_THROW(stream.ReadUnsigned(2, std::endian::little), StreamError);
    EXPECT_EQ(stream.Position(), 8);
}

} // namespace
// A file is read where it lies, a window at a time: reads on both sides of a window's end,
// backwards, across it, and short at the end of the file all see the file's bytes.
TEST(ByteStream, ReadsAFileThroughWindows) {
    const auto path = std::filesystem::temp_directory_path() / "bytrelle_stream_windows.bin";
    Bytes bytes(200'000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the document loads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    HexDocument doc;
    doc.LoadFile(path.string());
    ByteStream stream;
    stream.Attach(doc.Snapshot());
    // Four bytes from 65,534 reach 65,537 and so lie on both sides of 65,536; 131,070 does the
    // same at 131,072. The 10 after 65,536 goes backwards, and 199,996 takes exactly the last four
    // bytes.
    for (const std::int64_t at : {0, 65'534, 65'536, 10, 131'070, 199'996, 65'535}) {
        stream.SetPosition(at);
        std::uint8_t got[4];
        ASSERT_EQ(stream.ReadBytes(got, 4), 4u) << at;
        EXPECT_EQ(Bytes(got, got + 4), Bytes(bytes.begin() + at, bytes.begin() + at + 4)) << at;
    }
    // Two bytes are left from here, so the read of four has to fail.
    stream.SetPosition(199'998);
    EXPECT_THROW(stream.ReadUnsigned(4, std::endian::little), StreamError);
    std::filesystem::remove(path);
}

} // namespace bytrelle
