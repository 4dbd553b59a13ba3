// The example scripts decode their sample files (made with ImageMagick, sox and zip) to the
// values those tools report for them (tests/examples/format-references.txt for the later ones).
#include "EvaluatorTestSupport.h"
#include "script/ScriptSource.h"
#include "script/TrimmedScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace bytrelle {
namespace {

struct ExampleCase {
    const char* script;
    const char* sample;
    std::vector<const char*> lines; // report lines that must be present
};
void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.script; }

class Examples : public testing::TestWithParam<ExampleCase> {};

TEST_P(Examples, DecodeTheirSamples) {
    const std::string dir = std::string(BYTRELLE_SOURCE_DIR) + "/examples/";
    const ExampleCase& c = GetParam();
    std::ifstream file(dir + c.sample, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    ASSERT_FALSE(bytes.empty());
    const auto script = TrimScript(LoadScriptText(dir + c.script));
    const auto applied = testing_support::ApplyScript(script.text, bytes);
    ASSERT_TRUE(applied.ok);
    EXPECT_EQ(applied.error, "");
    EXPECT_EQ(applied.position, static_cast<std::int64_t>(bytes.size())) << "the whole file is read";
    for (const char* line : c.lines)
        EXPECT_NE(applied.report.find(std::string(line) + "\n"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Samples, Examples,
    testing::Values(
        // identify: BMP3 4x3, 8-bit sRGB channels (24 bits per pixel)
        ExampleCase{"bmp.ds", "sample.bmp",
                    {"    -int $width:4", "    -int $height:3", "    -ushort $bitsPerPixel:24",
                     "    -Compression $compression:BI_RGB", "    +uchar $row[12]"}},
        // soxi: 1 channel, 8000 Hz, 16-bit, 40 samples
        ExampleCase{"wav.ds", "sample.wav",
                    {"    -Format $audioFormat:PCM", "    -ushort $channels:1",
                     "    -uint $sampleRate:8000", "    -ushort $bitsPerSample:16",
                     "    +short $samples[40]"}},
        // identify: PNG 3x2, one palette colour
        ExampleCase{"png.ds", "sample.png",
                    {"    -uint $width:3", "    -uint $height:2", "    -ColorType $colorType:Palette",
                     "    -ChunkType $type:PLTE", "    -ChunkType $type:IEND"}},
        // identify: GIF 2x2
        ExampleCase{"gif.ds", "sample.gif",
                    {"    -ushort $screenWidth:2", "    -ushort $width:2", "    -ushort $height:2",
                     "    -ScreenFlags $flags:[GlobalColorTable]", "    -uchar $introducer:59"}},
        // unzip -lv: hello.txt stored, 21 bytes, CRC 71f6d796; second.txt 15 bytes, CRC a6aeeaee
        ExampleCase{"zip.ds", "sample.zip",
                    {"    -Method $method:Stored", "    -uint $crc32:1912002454",
                     "    -uint $compressedSize:21", "    -uint $crc32:2796481262",
                     "    -uint $uncompressedSize:15", "    -ushort $entries:2"}},
        // zipinfo -v: 3 entries; repeat.txt deflated 200 to 6 bytes, local header at 159
        ExampleCase{"zip-end.ds", "sample-three.zip",
                    {"    -ushort $entries:3", "    -uint $centralOffset:205", "    -text $name:\"readme.txt\"",
                     "    -text $name:\"table.csv\"", "    -text $name:\"repeat.txt\"", "    -uint $size:200",
                     "    -uint $compressedSize:6", "    -uint $localOffset:159"}},
        ExampleCase{"tutorial.ds", "tutorial.bin",
                    {"    -ushort $count:4", "            -Unit unit:Pascal",
                     "            -Status status:[Valid,Calibrated,Alarm]",
                     "            -int value:-40"}}));

} // namespace
} // namespace bytrelle
