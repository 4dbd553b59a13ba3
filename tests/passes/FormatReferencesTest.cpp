// The examples for ELF, TIFF and float WAV files decode their samples to what readelf, tiffdump
// and sox print for them (kept in tests/examples/format-references.txt).
#include "EvaluatorTestSupport.h"
#include "script/ScriptSource.h"
#include "script/TrimmedScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace bytrelle {
namespace {

const std::string kSourceDir = BYTRELLE_SOURCE_DIR;

// The lines a tool printed, from "=== COMMAND" up to the next section.
std::vector<std::string> ReferenceLines(const std::string& command) {
    std::ifstream file(kSourceDir + "/tests/examples/format-references.txt");
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(file, line);) {
        // Has to come before the comparison with the heading below, which is exact and would fail
        // on a trailing carriage return.
        if (!line.empty() && line.back() == '\r') line.pop_back(); // sox ends its lines so
        if (line.rfind("=== ", 0) == 0) {
            // Each heading sets the flag anew, so the next section's heading ends the one wanted.
            // The whole rest of the line is compared, which means a caller must pass any note in
            // the heading too, such as the one in parentheses after the sox command.
            inside = line == "=== " + command;
            continue;
        }
        if (inside) lines.push_back(line);
    }
    // A command that isn't found, or a file that can't be opened, is reported here by name. The
    // failure doesn't end the test, and the caller goes on with an empty list.
    EXPECT_FALSE(lines.empty()) << command;
    return lines;
}

// The groups of the pattern's first match in each line of the tool's that has one.
using Groups = std::vector<std::string>;
// Element 0 of each result is the whole match and the groups follow from 1. An optional group that
// took no part becomes an empty string, which the ELF test uses to tell hexadecimal numbers from
// decimal ones. Lines without a match are dropped, so an index counts matches, not lines.
std::vector<Groups> Matches(const std::vector<std::string>& lines, const std::string& pattern) {
    std::vector<Groups> found;
    const std::regex re(pattern);
    for (const std::string& line : lines)
        if (std::smatch m; std::regex_search(line, m, re)) found.emplace_back(m.begin(), m.end());
    return found;
}

// Converts the tools' hexadecimal to the decimal text of the report. Leading zeros are harmless:
// "0001c8" gives "456". Text that doesn't start with a hexadecimal number makes stoull throw.
std::string Decimal(const std::string& hex) { return std::to_string(std::stoull(hex, nullptr, 16)); }

// The report as a flat list. With the indentation gone a leaf starts with '-' and a struct or
// array with '+', and only the order of the lines tells which values belong together.
struct Decoded {
    std::vector<std::string> lines; // report lines, indentation removed
    // The texts of the leaves with this name, in tree order ("$size" or "type").
    std::vector<std::string> Values(const std::string& name) const {
        std::vector<std::string> values;
        for (const std::string& line : lines) {
            // The space before the name and the colon after it make the match exact, so "type"
            // finds neither "$type" nor "$sectionType". In "-uint $width:4" the space is at 5, and
            // 5 + 6 + 2 = 13 is where the value starts.
            const size_t nameAt = line.find(' ' + name + ':');
            if (line[0] == '-' && nameAt != std::string::npos)
                values.push_back(line.substr(nameAt + name.size() + 2));
        }
        return values;
    }
    // For names that must occur exactly once. Any other count is recorded as a failure, and the
    // first value or an empty text is returned so that the test can continue.
    std::string Value(const std::string& name) const {
        const auto values = Values(name);
        EXPECT_EQ(values.size(), 1u) << name;
        return values.empty() ? "" : values[0];
    }
};

Decoded Decode(const char* script, const char* sample) {
    const std::string dir = kSourceDir + "/examples/";
    std::ifstream file(dir + sample, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    const auto applied =
        testing_support::ApplyScript(TrimScript(LoadScriptText(dir + script)).text, bytes);
    EXPECT_EQ(applied.error, "");
    EXPECT_EQ(applied.position, static_cast<std::int64_t>(bytes.size())) << "the whole file is read";
    Decoded decoded;
    std::istringstream report(applied.report);
    for (std::string line; std::getline(report, line);)
        decoded.lines.push_back(line.substr(line.find_first_not_of(' ')));
    return decoded;
}

// Adds the quotes that the report puts around string and text values. It escapes nothing, so it
// suits only texts that the report shows unchanged.
std::string Quoted(const std::string& text) { return '"' + text + '"'; }

TEST(FormatReferences, ElfAsReadelfShowsIt) {
    const Decoded elf = Decode("elf.ds", "sample.elf");
    const auto readelf = ReferenceLines("readelf -h -l -S -W sample.elf");
    // Looks up a number in the file header by its label. With the 0x prefix it is converted, so
    // 0x1040 becomes "4160"; without it the digits are used as they stand. A missing label gives
    // an empty text, which then differs from the decoded value.
    const auto header = [&](const std::string& label) {
        const auto m = Matches(readelf, "^  " + label + ":\\s+(0x)?(\\w+)");
        return m.empty() ? "" : m[0][1].empty() ? m[0][2] : Decimal(m[0][2]);
    };
    EXPECT_EQ(elf.Value("$type"), "DYN");
    EXPECT_EQ(elf.Value("$entry"), header("Entry point address"));
    EXPECT_EQ(elf.Value("$programHeadersAt"), header("Start of program headers"));
    EXPECT_EQ(elf.Value("$sectionHeadersAt"), header("Start of section headers"));
    EXPECT_EQ(elf.Value("$programHeaderCount"), header("Number of program headers"));
    EXPECT_EQ(elf.Value("$sectionHeaderCount"), header("Number of section headers"));
    EXPECT_EQ(elf.Value("$namesSection"), header("Section header string table index"));

    // Type, offset, address, file and memory size, flags, alignment of every program header.
    const auto segments = Matches(readelf, "^  ([A-Z_]+) +0x(\\w+) 0x(\\w+) 0x\\w+ 0x(\\w+) 0x(\\w+) (...) 0x(\\w+)");
    // Ensures that the pattern recognised every row of the sample's table before the rows are used
    // as indexes into the decoded values.
    ASSERT_EQ(segments.size(), 11u);
    for (size_t i = 0; i < segments.size(); ++i) {
        const auto& m = segments[i];
        std::string flags;
        // The three flag columns may contain blanks, so each letter is searched for on its own.
        // The names are joined in the order the report uses, from the lowest bit up: "R E" becomes
        // "Execute,Read".
        for (const auto& [letter, name] : {std::pair{'E', "Execute"}, {'W', "Write"}, {'R', "Read"}})
            if (m[6].find(letter) != std::string::npos) flags += (flags.empty() ? "" : ",") + std::string(name);
        // Without the dollar sign these are members of the program header struct; "$type" above is
        // the type of the file.
        EXPECT_EQ(elf.Values("type")[i], m[1]) << i;
        EXPECT_EQ(elf.Values("offset")[i], Decimal(m[2])) << i;
        EXPECT_EQ(elf.Values("virtualAddress")[i], Decimal(m[3])) << i;
        EXPECT_EQ(elf.Values("fileSize")[i], Decimal(m[4])) << i;
        EXPECT_EQ(elf.Values("memorySize")[i], Decimal(m[5])) << i;
        EXPECT_EQ(elf.Values("flags")[i], "[" + flags + "]") << i;
        EXPECT_EQ(elf.Values("alignment")[i], Decimal(m[7])) << i;
    }

    // Name, type, address, offset and size of every section.
    const auto sections = Matches(readelf, "\\] (\\.\\S+)? +([A-Z_]+) +(\\w{16}) (\\w{6}) (\\w{6})");
    ASSERT_EQ(sections.size(), 28u);
    ASSERT_EQ(elf.Values("$name").size(), sections.size());
    for (size_t i = 0; i < sections.size(); ++i) {
        const auto& m = sections[i];
        // The name group is optional in the pattern, so a section without a name gives an empty
        // text and is expected as a pair of quotes.
        EXPECT_EQ(elf.Values("$name")[i], Quoted(m[1])) << i;
        const std::string type = m[2];
        // Accepts the type with or without the SHT_ prefix, as readelf prints it without one.
        EXPECT_TRUE(elf.Values("$sectionType")[i] == type ||
                    elf.Values("$sectionType")[i] == "SHT_" + type) << i << ' ' << type;
        EXPECT_EQ(elf.Values("$address")[i], Decimal(m[3])) << i;
        EXPECT_EQ(elf.Values("$offset")[i], Decimal(m[4])) << i;
        EXPECT_EQ(elf.Values("$size")[i], Decimal(m[5])) << i;
    }
}

TEST(FormatReferences, TiffAsTiffdumpShowsIt) {
    const Decoded tiff = Decode("tiff.ds", "sample.tiff");
    const auto tiffdump = ReferenceLines("tiffdump sample.tiff");
    EXPECT_EQ(tiff.Value("$byteOrder"), Quoted("II"));

    // Builds the chain of offsets: the first directory, then the link stored in each one. For n
    // directories that makes n + 1 entries, so entry i is where directory i starts and entry i + 1
    // is the link it holds.
    std::vector<std::string> directories{tiff.Value("$firstDirectory")};
    for (const std::string& next : tiff.Values("$nextDirectory")) directories.push_back(next);
    const auto dumped = Matches(tiffdump, "^Directory \\d+: offset (\\d+) \\(0x\\w+\\) next (\\d+)");
    ASSERT_EQ(directories.size(), dumped.size() + 1);
    for (size_t i = 0; i < dumped.size(); ++i) {
        EXPECT_EQ(directories[i], dumped[i][1]);
        EXPECT_EQ(directories[i + 1], dumped[i][2]);
    }

    // Each entry: "Tag (number) TYPE (number) count<values>"; the values the script shows are
    // $value or the elements of $values, up to the next entry.
    std::vector<std::string> entries;
    // Rebuilds tiffdump's notation from the order of the leaves: $tag opens an entry and the later
    // fields are appended to the last one, so a tag has to precede them. Tag A, type B, count 2
    // and the values 5 and 6 give "A B 2<5 6". Array headings start with '+' and are skipped;
    // their elements follow as leaves.
    for (const std::string& line : tiff.lines) {
        if (line[0] != '-') continue;
        const size_t colon = line.find(':');
        const std::string name = line.substr(line.find(' ') + 1, colon - line.find(' ') - 1);
        const std::string text = line.substr(colon + 1);
        if (name == "$tag") entries.push_back(text);
        else if (name == "$type") entries.back() += " " + text;
        else if (name == "$count") entries.back() += " " + text + "<";
        else if (name == "$value" || name.rfind("$values[", 0) == 0)
            entries.back() += (entries.back().back() == '<' ? "" : " ") + text;
    }
    std::vector<std::string> expected;
    // The groups leave out the numbers in parentheses and the closing '>', which is why the
    // entries above don't end with one either.
    for (const auto& m : Matches(tiffdump, "^(\\w+) \\(\\d+\\) (\\w+) \\(\\d+\\) (\\d+)<([^>]*)>"))
        expected.push_back(m[1] + " " + m[2] + " " + m[3] + "<" + m[4]);
    ASSERT_EQ(expected.size(), 22u);
    EXPECT_EQ(entries, expected);
}

TEST(FormatReferences, FloatWavAsSoxShowsIt) {
    const Decoded wav = Decode("wav.ds", "sample-float.wav");
    const auto soxi = ReferenceLines("soxi sample-float.wav");
    const auto field = [&](const std::string& label) {
        const auto m = Matches(soxi, "^" + label + " *: (\\d+)");
        return m.empty() ? "" : m[0][1];
    };
    EXPECT_EQ(wav.Value("$audioFormat"), "IEEE_FLOAT");
    EXPECT_EQ(wav.Value("$channels"), field("Channels"));
    EXPECT_EQ(wav.Value("$sampleRate"), field("Sample Rate"));
    EXPECT_EQ(wav.Value("$bitsPerSample"), "32");
    EXPECT_EQ(wav.Value("$sampleFrames"), Matches(soxi, "= (\\d+) samples")[0][1]);

    // sox prints the time, then one sample per channel; the file holds them interleaved.
    std::vector<double> samples;
    // Only lines with exactly three columns match, which passes over any heading. Pushing both
    // channels of a row in turn gives the file's order: left and right of frame 0, then of frame
    // 1.
    for (const auto& m : Matches(ReferenceLines("sox sample-float.wav -t dat - (time, then one value per channel)"),
                                 "^ +\\S+ +(\\S+) +(\\S+) *$")) {
        samples.push_back(std::stod(m[1]));
        samples.push_back(std::stod(m[2]));
    }
    std::vector<std::string> texts;
    // The 32 values are 16 frames of two channels. Value also checks that each element occurs
    // exactly once.
    for (size_t i = 0; i < 32; ++i) texts.push_back(wav.Value("$samples[" + std::to_string(i) + "]"));
    ASSERT_EQ(samples.size(), texts.size());
    // sox's twelve digits and the field's shortest text name the same float.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(std::stof(texts[i]), static_cast<float>(samples[i])) << i << ' ' << texts[i];
}

} // namespace
} // namespace bytrelle
