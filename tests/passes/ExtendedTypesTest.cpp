// The built-in types beyond the six integers: int24, uint24, int64, uint64, float, double,
// string and text, decoded, used in expressions, stopped at the end of the data and generated.
#include <gtest/gtest.h>

#include "passes/EvaluatorTestSupport.h"

#include <string>
#include <vector>

namespace bytrelle {
namespace {

using testing_support::ApplyScript;
using Bytes = std::vector<std::uint8_t>;

// Joins the parts in the order given, so one case can mix plain byte lists, repeated bytes such as
// Bytes(8, 0xFF) and the result of Text.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Copies every character of the string, zero bytes included. A caller who needs a zero inside must
// build the std::string with an explicit length, as in std::string("a\0bc", 4); made from the bare
// literal it would end at the first zero and give one byte.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// One script with its input and the complete report expected of it. The name becomes the last part
// of the test's name, so it must be unique among the cases and consist of letters, digits and
// underscores.
struct DecodeCase {
    const char* name;
    std::string script;
    Bytes bytes;
    std::string report; // the lines below the root
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name where
// it would otherwise dump the bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class ExtendedTypeTexts : public ::testing::TestWithParam<DecodeCase> {};

// The check of ok comes first because ApplyScript fills error only for a failed evaluation: a
// script that is rejected beforehand leaves error empty and would show up only as a wrong report.
TEST_P(ExtendedTypeTexts, ShowTheirValues) {
    const auto applied = ApplyScript(GetParam().script, GetParam().bytes);
    ASSERT_TRUE(applied.ok);
    EXPECT_EQ(applied.error, "");
    EXPECT_EQ(applied.report, GetParam().report);
}

// The declared lengths must agree with the bytes. In escapes_and_utf8 the parts hold 2 + 9 + 2 + 3
// + 3 + 5 = 24 bytes for $t[24], and each byte of an ill-formed sequence is expected as its own \x
// escape. The literal "\x03" "ABCD" is split because a hex escape would otherwise take the letters
// A to D as further digits. For sign extension, the little-endian bytes 01 00 80 make 0x800001,
// which as an int24 is 8388609 - 16777216 = -8388607.
INSTANTIATE_TEST_SUITE_P(
    Decoding, ExtendedTypeTexts,
    ::testing::Values(
        DecodeCase{"integers_little_endian", "int64 $a; uint64 $b; int64 $c;",
                   Concat({{0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                           Bytes(8, 0xFF),
                           {0, 0, 0, 0, 0, 0, 0, 0x80}}),
                   "    -int64 $a:-5\n    -uint64 $b:18446744073709551615\n"
                   "    -int64 $c:-9223372036854775808\n"},
        DecodeCase{"integers_big_endian", "options { endian = big; }; uint64 $a; int64 $b;",
                   {0x80, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0},
                   "    -uint64 $a:9223372036854775809\n    -int64 $b:4294967296\n"},
        DecodeCase{"floats_little_endian", "float $f[6];",
                   {0xCD, 0xCC, 0xCC, 0x3D, 0, 0, 0, 0x80, 0, 0, 0x80, 0x7F,
                    0, 0, 0x80, 0xFF, 0, 0, 0xC0, 0x7F, 1, 0, 0, 0},
                   "    +float $f[6]\n        -float $f[0]:0.1\n        -float $f[1]:-0\n"
                   "        -float $f[2]:inf\n        -float $f[3]:-inf\n"
                   "        -float $f[4]:nan\n        -float $f[5]:1e-45\n"},
        DecodeCase{"doubles_big_endian", "options { endian = big; }; double $d[4]; double $one;",
                   {0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A,
                    0x3E, 0x7A, 0xD7, 0xF2, 0x9A, 0xBC, 0xAF, 0x48,
                    0, 0, 0, 0, 0, 0, 0, 1,
                    0x7F, 0xF8, 0, 0, 0, 0, 0, 0,
                    0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18},
                   "    +double $d[4]\n        -double $d[0]:0.1\n        -double $d[1]:1e-07\n"
                   "        -double $d[2]:5e-324\n        -double $d[3]:nan\n"
                   "    -double $one:3.141592653589793\n"},
        DecodeCase{"string_array", "string $names[3]; uchar $after;", Text(std::string("ab\0\0c\0!", 7)),
                   "    +string $names[3]\n        -string $names[0]:\"ab\"\n"
                   "        -string $names[1]:\"\"\n        -string $names[2]:\"c\"\n"
                   "    -uchar $after:33\n"},
        DecodeCase{"escapes_and_utf8", "text $t[24];",
                   Concat({Text("\"\\"), {0x01, 0x7F, 0x00, 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80},
                           {0xC0, 0x80},       // an overlong form
                           {0xED, 0xA0, 0x80}, // a surrogate
                           {0xE2, 0x82, 'x'},  // a cut sequence
                           {0xF5, 0x80, 0xFF, 0x80, 'z'}}),
                   "    -text $t:\"\\\"\\\\\\x01\\x7F\\x00é😀\\xC0\\x80\\xED\\xA0\\x80"
                   "\\xE2\\x82x\\xF5\\x80\\xFF\\x80z\"\n"},
        DecodeCase{"text_of_a_counted_length", "uint n; n = uchar $n; text $tag[n]; text $one;",
                   Text("\x03" "ABCD"),
                   "    -uchar $n:3\n    -text $tag:\"ABC\"\n    -text $one:\"D\"\n"},
        DecodeCase{"text_of_no_bytes_adds_nothing", "uint n; n = 0; text $t[n]; uchar $c;", {7},
                   "    -uchar $c:7\n"},
        DecodeCase{"in_a_struct", "struct S { uint64 id; string name; text tag[2]; };\nS $s[2];",
                   Concat({{1, 0, 0, 0, 0, 0, 0, 0}, Text(std::string("x\0ab", 4)),
                           {2, 0, 0, 0, 0, 0, 0, 0}, Text(std::string("\0cd", 3))}),
                   "    +S $s[2]\n        +$s[0]\n            -uint64 id:1\n"
                   "            -string name:\"x\"\n            -text tag:\"ab\"\n"
                   "        +$s[1]\n            -uint64 id:2\n            -string name:\"\"\n"
                   "            -text tag:\"cd\"\n"},
        DecodeCase{"three_byte_integers_little_endian", "int24 $a; uint24 $b; int24 $c[2];",
                   {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x80, 0x56, 0x34, 0x12},
                   "    -int24 $a:-1\n    -uint24 $b:16777215\n    +int24 $c[2]\n"
                   "        -int24 $c[0]:-8388607\n        -int24 $c[1]:1193046\n"},
        DecodeCase{"three_byte_integers_big_endian_in_packed_structs",
                   "options { endian = big; }; struct S { uint24 a; uchar b; };\n"
                   "uint24 $tempo; S $s[2];",
                   {0x07, 0xA1, 0x20, 0, 0, 1, 9, 0xFF, 0, 2, 8},
                   "    -uint24 $tempo:500000\n    +S $s[2]\n        +$s[0]\n"
                   "            -uint24 a:1\n            -uchar b:9\n        +$s[1]\n"
                   "            -uint24 a:16711682\n            -uchar b:8\n"},
        DecodeCase{"declared_int24_keeps_its_meaning", "struct int24 { uchar c; }; int24 $x;", {5},
                   "    +int24 $x\n        -uchar c:5\n"},
        DecodeCase{"declared_names_keep_their_meaning",
                   "struct float { uchar c; }; uchar enum text { A = 1, }; float $f; text $t[2];",
                   {5, 1, 1},
                   "    +float $f\n        -uchar c:5\n    +text $t[2]\n        -text $t[0]:A\n"
                   "        -text $t[1]:A\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A data item used as a value gives a 32-bit integer, or stops the evaluation where it stands.
TEST(ExtendedTypeValues, FitInThirtyTwoBitsOrStop) {
    // Expected outcome of one run. An empty error goes with the position {-1, -1}, the value
    // AppliedScript starts with and keeps when the evaluation doesn't fail.
    struct Case {
        std::string script;
        Bytes bytes;
        const char* error;
        ScriptPosition where;
        const char* lastLine; // of the report
    };
    // The same eight bytes serve both sides of the rule: as an int64 they are -1, which fits, and
    // as a uint64 they are 18446744073709551615, which does not.
    const Bytes minusOne(8, 0xFF);
    const Case cases[] = {
        {"uint n; n = uint64 $len; char $c[n];", {2, 0, 0, 0, 0, 0, 0, 0, 7, 8}, "", {-1, -1},
         "        -char $c[1]:8"},
        {"int n; n = int64 $v; if (n < -2147483647) uchar $min;",
         {0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 1}, "", {-1, -1}, "    -uchar $min:1"},
        {"uint n; n = uint64 $v; if (n + 1 == 0) uchar $all;",
         {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1}, "", {-1, -1}, "    -uchar $all:1"},
        {"int n; n = int64 $v; if (n == -1) uchar $minus;", Concat({minusOne, {1}}), "", {-1, -1},
         "    -uchar $minus:1"},
        {"int n; n = int24 $v; if (n == -1) uchar $minus;", {0xFF, 0xFF, 0xFF, 1}, "", {-1, -1},
         "    -uchar $minus:1"},
        {"uint n; n = uint24 $len; char $c[n];", {2, 0, 0, 7, 8}, "", {-1, -1},
         "        -char $c[1]:8"},
        {"uint n;\r\nn = uint64 $len;", minusOne, "Value of $len does not fit in 32 bits", {2, 5},
         "    -uint64 $len:18446744073709551615"},
        {"int n; n = int64 $v;", {0, 0, 0, 0x80, 0, 0, 0, 0}, "Value of $v does not fit in 32 bits",
         {1, 12}, "    -int64 $v:2147483648"},
        {"int n; n = int64 $v;", {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF},
         "Value of $v does not fit in 32 bits", {1, 12}, "    -int64 $v:-2147483649"},
        {"uint n; n = float $f;", {0, 0, 0x80, 0x3F}, "$f has no integer value", {1, 13},
         "    -float $f:1"},
        {"if (double $d) uchar $c;", Bytes(8, 0), "$d has no integer value", {1, 5},
         "    -double $d:0"},
        {"uint n; n = string $s;", {'a', 0}, "$s has no integer value", {1, 13},
         "    -string $s:\"a\""},
        {"uint n; n = text $t[2];", {'a', 'b'}, "$t has no integer value", {1, 13},
         "    -text $t:\"ab\""},
        {"uint n; n = float $f[2];", Bytes(8, 0), "$f has no integer value", {1, 13},
         "        -float $f[1]:0"},
        // Standing alone a data item is not used; an array of 64-bit integers gives 0 like any
        // other array.
        {"uint n; float $f; string $s; text $t[1]; uint64 $u; n = uint64 $a[2];",
         Concat({Bytes(4, 0), {'a', 0, 'b'}, minusOne, minusOne, minusOne}), "", {-1, -1},
         "        -uint64 $a[1]:18446744073709551615"},
    };
    // One loop serves successes and failures alike, because a success is just the empty error with
    // the default position. The script is added to each message to tell the cases apart.
    for (const Case& c : cases) {
        const auto applied = ApplyScript(c.script, c.bytes);
        EXPECT_EQ(applied.error, c.error) << c.script;
        EXPECT_EQ(applied.where.line, c.where.line) << c.script;
        EXPECT_EQ(applied.where.column, c.where.column) << c.script;
        const std::string& report = applied.report;
        // Cuts out the last line without its newline. The search starts at size - 2 to step over
        // the newline that ends the report. When the report has one line, rfind gives npos; end +
        // 1 then wraps to 0 and the length becomes size - 1, so the whole line is still taken.
        const std::size_t end = report.rfind('\n', report.size() - 2);
        EXPECT_EQ(report.substr(end + 1, report.size() - end - 2), c.lastLine) << c.script;
    }
}

// Past the end of the data the new types stop like the others: "Stream read error" at the
// item, with what was there consumed and the elements before it kept.
TEST(ExtendedTypeValues, StopAtTheEndOfTheData) {
    // Here position is the offset in the data after the failed run, and report is the whole text
    // below the root, not just its last line.
    struct Case {
        std::string script;
        Bytes bytes;
        std::int64_t position;
        const char* report;
    };
    // In each case the expected position equals the size of the data, because the bytes of the
    // incomplete item count as consumed. With uint24 $a[3] over 8 bytes, two elements take 6 and
    // the remaining 2 are used up by the third, which isn't reported. The array's own line still
    // states the declared length 3. An item that fails outright, or an array without a complete
    // element, leaves no line.
    const Case cases[] = {
        {"int64 $a;", Bytes(7, 1), 7, ""},
        {"int24 $a;", Bytes(2, 1), 2, ""},
        {"uint24 $a[3];", Bytes(8, 0), 8,
         "    +uint24 $a[3]\n        -uint24 $a[0]:0\n        -uint24 $a[1]:0\n"},
        {"float $f;", Bytes(3, 1), 3, ""},
        {"string $s;", Text("abc"), 3, ""},
        {"text $t[4];", Text("abc"), 3, ""},
        {"string $s[2];", Text(std::string("a\0bc", 4)), 4,
         "    +string $s[2]\n        -string $s[0]:\"a\"\n"},
        {"double $d[3];", Bytes(20, 0), 20,
         "    +double $d[3]\n        -double $d[0]:0\n        -double $d[1]:0\n"},
        {"uchar $h; text $t[2];", {1}, 1, "    -uchar $h:1\n"},
    };
    // Comparing the entire report also proves that nothing is added for the item that failed.
    for (const Case& c : cases) {
        const auto applied = ApplyScript(c.script, c.bytes);
        EXPECT_EQ(applied.error, "Stream read error") << c.script;
        EXPECT_EQ(applied.position, c.position) << c.script;
        EXPECT_EQ(applied.report, c.report) << c.script;
    }
}

// Arrays of the fixed-width types are kept packed like the integer ones: a long array costs
// what a short one does.
TEST(ExtendedTypeValues, LongArraysArePacked) {
    // Opens a new session for each measurement, so nothing from an earlier tree is counted. The
    // byte count passed in must cover the array; with too few bytes the run would end in an error
    // and the expectation inside would fail.
    const auto memory = [](const std::string& script, std::size_t bytes) {
        DataSession session;
        session.OpenBytes(Bytes(bytes, 0x40));
        EXPECT_EQ(session.Apply(script).diagnostic.kind, DiagnosticKind::None) << script;
        return session.Tree().MemoryBytes();
    };
    // The sizes must be exactly equal, so a node or stored value for each element would break the
    // test. It also means that MemoryBytes leaves out the data itself, which is 4800000 bytes in
    // one session and 16 in the other.
    for (const char* type : {"int64", "uint64", "double"})
        EXPECT_EQ(memory(std::string(type) + " $v[600000];", 8 * 600000),
                  memory(std::string(type) + " $v[2];", 16))
            << type;
    // Handled apart from the loop above because a float takes 4 bytes: the short array of two
    // needs 8.
    EXPECT_EQ(memory("float $v[600000];", 4 * 600000), memory("float $v[2];", 8));
    // Packed three-byte elements have no padding, so 6 bytes are enough for two of them.
    for (const char* type : {"int24", "uint24"})
        EXPECT_EQ(memory(std::string(type) + " $v[600000];", 3 * 600000),
                  memory(std::string(type) + " $v[2];", 6))
            << type;
}

// Generated sample data decodes without error in either byte order: strings of 0 to 16
// printable characters with their terminator, text of the stated length, finite floats.
TEST(ExtendedTypeGeneration, DecodesWhatItWrites) {
    // The byte order is part of the script text, so the generator and the decoder below get the
    // same setting from the same string.
    for (const std::string options : {"", "options { endian = big; }; "}) {
        const std::string script = options +
                                   "struct R { string name; float f; double d; int64 i; uint64 u; "
                                   "text tag[3]; int24 i3; uint24 u3; };\n"
                                   "R $r[8]; float $fs[50]; double $ds[50]; int24 $is[50];";
        // Only the generator is given the seed; the decoding run uses default options and depends
        // on the bytes alone.
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            RunOptions run;
            run.seed = seed;
            Bytes bytes;
            ASSERT_EQ(DataSession::Generate(script, bytes, run).kind, DiagnosticKind::None);
            const auto applied = ApplyScript(script, bytes);
            ASSERT_TRUE(applied.ok);
            ASSERT_EQ(applied.error, "") << seed;
            // The sum is the size with all eight names empty. A record then takes 4 + 8 + 8 + 8
            // for the numbers, 1 for the terminator, 3 for the tag and 6 for the two 24-bit
            // integers, which is 38 bytes; an element of each array takes 4 + 8 + 3 = 15. That
            // gives 304 + 750 = 1054, and being strictly greater requires at least one name with
            // characters in it.
            EXPECT_GT(bytes.size(), 8u * (4 + 8 + 8 + 8 + 1 + 3 + 6) + 50u * 15);
            EXPECT_EQ(applied.position, static_cast<std::int64_t>(bytes.size()));
            // This and the next two checks search the whole report, type and field names included,
            // so a field called "info", for instance, would make them fail.
            EXPECT_EQ(applied.report.find("inf"), std::string::npos) << applied.report;
            EXPECT_EQ(applied.report.find("nan"), std::string::npos) << applied.report;
            EXPECT_EQ(applied.report.find("\\x"), std::string::npos) << applied.report;
            // Carried from one name to the next: after the inner loop it stands on the closing
            // quote, so the next search can't find the same line again.
            std::size_t at = 0;
            while ((at = applied.report.find("-string name:\"", at)) != std::string::npos) {
                std::size_t characters = 0;
                // The 14 is the length of the text searched for, its opening quote included, so
                // counting starts at the first character. A backslash and the character after it
                // count as one, which also keeps an escaped quote from ending the loop: a\"b is 3
                // characters.
                for (at += 14; applied.report[at] != '"'; ++at, ++characters)
                    if (applied.report[at] == '\\') ++at; // an escaped '"' or '\'
                EXPECT_LE(characters, 16u);
            }
        }
    }
}

} // namespace
} // namespace bytrelle
