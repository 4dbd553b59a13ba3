// bytrelle-cli as a user runs it: outputs, error forms and exit statuses.
#include "CliTestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace bytrelle::testing_support;

TEST(Cli, CommandsAndTheirErrors) {
    const std::string ok = Write("ok.ds", "\r\n\r\nuchar $a; ushort $b;");
    const std::string bad = Write("bad.ds", "\n\n  x = (1 2;");
    const std::string invalid = Write("invalid.ds", "options { align = 1; }; x;");
    const std::string data = Write("data.bin", std::string("\x01\x02\x00\x07\x08", 5));
    const std::string shortData = Write("short.bin", std::string("\x01\x02", 2));
    const std::string emptyData = Write("empty.bin", "");
    const std::string slashes = Write("slashes.ds", "uchar $a; // header\nuchar $b;");
    const std::string calls = Write("calls.ds", "uchar $a; seek(3);\n  ushort $b; x = foo();");
    const std::string unknown = Write("unknown.ds", "uchar $a@;");
    const std::string marked = Write("marked.ds", "\xEF\xBB\xBFuchar $a;");
    struct Case {
        std::string args;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {"check " + ok, 0, "Syntax Check Ok!\n"},
        {"check " + bad, 1, bad + ":3:10: error: mismatched input 2 expecting \"RPAREN\"\n"},
        {"check " + invalid, 1, invalid + ":1:11: error: invalid option:align\n"},
        {"check " + slashes, 0, "Syntax Check Ok!\n"},
        {"apply " + slashes + " " + data, 0,
         "+data.bin\n    -uchar $a:1\n    -uchar $b:2\n    -Unprocessed Data\n"},
        {"check " + calls, 1, calls + ":2:18: error: Unknown function foo\n"},
        {"apply " + calls + " " + data, 1, calls + ":2:18: error: Unknown function foo\n"},
        {"check " + unknown, 1, unknown + ":1:9: error: no viable alternative at character @\n"},
        {"tokens " + unknown, 0,
         "[@0,0:4='uchar',<35>,line:1] col:0\n[@1,5:5=' ',<65>,channel=99,line:1] col:5\n"
         "[@2,6:7='$a',<51>,line:1] col:6\n[@3,9:9=';',<32>,line:1] col:9\n"},
        {"check " + marked, 0, "Syntax Check Ok!\n"},
        {"tokens " + marked, 0,
         "[@0,0:4='uchar',<35>,line:1] col:0\n[@1,5:5=' ',<65>,channel=99,line:1] col:5\n"
         "[@2,6:7='$a',<51>,line:1] col:6\n[@3,8:8=';',<32>,line:1] col:8\n"},
        {"tree " + ok, 0, "(TPROGRAM TOPTIONLIST TDECLLIST (TSTMTLIST (TDATADEF uchar $a) (TDATADEF ushort $b)))\n"},
        {"apply " + ok + " " + data, 0,
         "+data.bin\n    -uchar $a:1\n    -ushort $b:2\n    -Unprocessed Data\n"},
        {"apply " + ok + " " + data + " --quiet", 0, "nodes=4 read=3 size=5\n"},
        {"apply " + ok + " " + shortData, 2,
         "+short.bin\n    -uchar $a:1\n" + ok + ":3:11: error: Stream read error\n"},
        {"apply " + ok + " " + emptyData, 2, "-empty.bin\n" + ok + ":3:1: error: Stream read error\n"},
        {"apply " + ok + " /nonexistent.bin", 3, "bytrelle-cli: Cannot open file \"/nonexistent.bin\": No such file or directory\n"},
        {"check /nonexistent.ds", 3, "bytrelle-cli: cannot open /nonexistent.ds: No such file or directory\n"},
        {"frobnicate", 3, "bytrelle-cli: unknown command 'frobnicate' (try --help)\n"},
        {"apply " + ok, 3, "bytrelle-cli: usage: bytrelle-cli apply SCRIPT DATA... [--json | --csv | --quiet]\n"},
    };
    for (const Case& c : cases) {
        const Ran ran = RunCli(c.args);
        EXPECT_EQ(ran.status, c.status) << c.args;
        EXPECT_EQ(ran.out, c.out) << c.args;
    }
}

// The check errors stand at the token that caused them, in the file as written: lines and, on
// the first line, columns that trimming the script removed count.
TEST(Cli, CheckErrorsNameTheirPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"options { align = 4; };\nuchar $a;", "1:11: error: invalid option:align"},
        {"\n\n  options {\n  endian = Big; };\nuchar $a;", "4:12: error: Invalid endian value:Big"},
        {"  struct Empty { uchar none[0]; };\nuchar $a;", "1:29: error: array index can not be lower than 1"},
        {"\n\t\nuint x;\nx = 0x1FFFFFFFF;", "4:5: error: '$1FFFFFFFF' is not a valid integer value"},
    };
    for (const auto& [script, error] : cases) {
        const std::string file = Write("placed.ds", script);
        const Ran ran = RunCli("check " + file);
        EXPECT_EQ(ran.status, 1) << script;
        EXPECT_EQ(ran.out, file + ":" + error + "\n") << script;
    }
}

TEST(Cli, DataThatIsNotARegularFileIsRefused) {
    const std::string script = Write("one.ds", "uchar $a;");
    const std::string fifo = testing::TempDir() + "data.fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = testing::TempDir() + "folder";
    ::mkdir(folder.c_str(), 0700);
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "Not a regular file"},
        {fifo, "Not a regular file"},
        {folder, "Is a directory"},
    };
    for (const auto& [data, reason] : cases) {
        const Ran ran = RunCli("apply " + script + " " + data);
        EXPECT_EQ(ran.status, 3) << data;
        EXPECT_EQ(ran.out, "bytrelle-cli: Cannot open file \"" + data + "\": " + reason + "\n");
    }
    ::unlink(fifo.c_str());
}

// A sparse file of 5 GiB: offsets beyond 32 bits in the JSON output and the summary.
TEST(Cli, OffsetsBeyondFourGiB) {
    const std::string script = Write("big.ds", "uint $a;");
    const std::string data = testing::TempDir() + "big.bin";
    const int fd = ::open(data.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 0x140000000), 0);
    ::close(fd);
    EXPECT_EQ(RunCli("apply " + script + " " + data + " --quiet").out,
              "nodes=3 read=4 size=5368709120\n");
    EXPECT_EQ(RunCli("apply " + script + " " + data + " --json").out,
              "{\"name\": \"big.bin\", \"kind\": \"struct\", \"start\": 0, \"end\": 5368709120, "
              "\"children\": [{\"name\": \"$a\", \"kind\": \"int\", \"type\": \"uint\", \"start\": 0, "
              "\"end\": 4, \"value\": 0, \"text\": \"0\", \"children\": []}, "
              "{\"name\": \"Unprocessed Data\", \"kind\": \"unprocessed\", \"start\": 4, "
              "\"end\": 5368709120, \"children\": []}]}\n");
    ::unlink(data.c_str());
}

TEST(Cli, JsonAndTokens) {
    const std::string script = Write("json.ds", "uchar enum E { A = 1, }; E $e; char $c;");
    const std::string data = Write("json.bin", std::string("\x01\xff", 2));
    EXPECT_EQ(RunCli("apply " + script + " " + data + " --json").out,
              "{\"name\": \"json.bin\", \"kind\": \"struct\", \"start\": 0, \"end\": 2, \"children\": ["
              "{\"name\": \"$e\", \"kind\": \"enum\", \"type\": \"E\", \"start\": 0, \"end\": 1, "
              "\"value\": 1, \"text\": \"A\", \"children\": []}, "
              "{\"name\": \"$c\", \"kind\": \"char\", \"type\": \"char\", \"start\": 1, \"end\": 2, "
              "\"value\": -1, \"text\": \"-1\", \"children\": []}]}\n");
    const std::string tokens = Write("tokens.ds", "a\n\t/*x*/");
    EXPECT_EQ(RunCli("tokens " + tokens).out,
              "[@0,0:0='a',<33>,line:1] col:0\n"
              "[@1,1:3='\\r\\n\\t',<65>,channel=99,line:1] col:1\n"
              "[@2,4:8='/*x*/',<66>,channel=99,line:2] col:1\n");
    const std::string comment = Write("comment.ds", "a // b\n");
    EXPECT_EQ(RunCli("tokens " + comment).out,
              "[@0,0:0='a',<33>,line:1] col:0\n"
              "[@1,1:1=' ',<65>,channel=99,line:1] col:1\n"
              "[@2,2:5='// b',<88>,channel=99,line:1] col:2\n"
              "[@3,6:7='\\r\\n',<65>,channel=99,line:1] col:6\n");
}

// A script that jumps back lists its fields in the order read; generating leaves zero bytes
// in the gaps it jumps over.
TEST(Cli, JumpsInApplyAndGenerate) {
    const std::string script = Write("jumps.ds", "seek(2); uchar $b; // second\nseek(0); uchar $a;\n");
    const std::string data = Write("jumps.bin", std::string("\x01\x02\x03", 3));
    EXPECT_EQ(RunCli("apply " + script + " " + data + " --json").out,
              "{\"name\": \"jumps.bin\", \"kind\": \"struct\", \"start\": 0, \"end\": 3, \"children\": ["
              "{\"name\": \"$b\", \"kind\": \"char\", \"type\": \"uchar\", \"start\": 2, \"end\": 3, "
              "\"value\": 3, \"text\": \"3\", \"children\": []}, "
              "{\"name\": \"$a\", \"kind\": \"char\", \"type\": \"uchar\", \"start\": 0, \"end\": 1, "
              "\"value\": 1, \"text\": \"1\", \"children\": []}, "
              "{\"name\": \"Unprocessed Data\", \"kind\": \"unprocessed\", \"start\": 1, \"end\": 3, "
              "\"children\": []}]}\n");
    const std::string out = testing::TempDir() + "jumps-out.bin";
    const std::string gaps = Write("gaps.ds", "uchar set F { A : 1, }; F $f; skip(2); F $g; align(8);");
    ASSERT_EQ(RunCli("generate " + gaps + " " + out + " --seed 1").status, 0);
    std::ifstream in(out, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), std::string(8, '\0'));
}

// Numbers keep their precision: a 64-bit value beyond 2^53 and the floats without a JSON
// number are strings; text shows as the tree shows it, its value without the quotes.
TEST(Cli, JsonOfExtendedTypes) {
    const std::string script = Write("json-extended.ds", "int64 $a; uint64 $b; float $f[2]; text $t[3];");
    const std::string data = Write("json-extended.bin",
        std::string("\x00\x00\x00\x00\x00\x00\x20\x00" "\x01\x00\x00\x00\x00\x00\x20\x00"
                    "\x00\x00\x00\x80" "\x00\x00\x80\x7f" "a\"\x01", 27));
    EXPECT_EQ(RunCli("apply " + script + " " + data + " --json").out,
              "{\"name\": \"json-extended.bin\", \"kind\": \"struct\", \"start\": 0, \"end\": 27, \"children\": ["
              "{\"name\": \"$a\", \"kind\": \"int64\", \"type\": \"int64\", \"start\": 0, \"end\": 8, "
              "\"value\": 9007199254740992, \"text\": \"9007199254740992\", \"children\": []}, "
              "{\"name\": \"$b\", \"kind\": \"int64\", \"type\": \"uint64\", \"start\": 8, \"end\": 16, "
              "\"value\": \"9007199254740993\", \"text\": \"9007199254740993\", \"children\": []}, "
              "{\"name\": \"float $f[2]\", \"kind\": \"array\", \"start\": 16, \"end\": 24, \"children\": ["
              "{\"name\": \"$f[0]\", \"kind\": \"float\", \"type\": \"float\", \"start\": 16, \"end\": 20, "
              "\"value\": -0, \"text\": \"-0\", \"children\": []}, "
              "{\"name\": \"$f[1]\", \"kind\": \"float\", \"type\": \"float\", \"start\": 20, \"end\": 24, "
              "\"value\": \"inf\", \"text\": \"inf\", \"children\": []}]}, "
              "{\"name\": \"$t\", \"kind\": \"text\", \"type\": \"text\", \"start\": 24, \"end\": 27, "
              "\"value\": \"a\\\\\\\"\\\\x01\", \"text\": \"\\\"a\\\\\\\"\\\\x01\\\"\", \"children\": []}]}\n");
    ::unlink(script.c_str());
    ::unlink(data.c_str());
}

// Three-byte integers show their kind, their type and their value as numbers.
TEST(Cli, JsonOfThreeByteIntegers) {
    const std::string script = Write("json-int24.ds", "int24 $a; uint24 $b;");
    const std::string data = Write("json-int24.bin", std::string("\xFE\xFF\xFF" "\x20\xA1\x07", 6));
    EXPECT_EQ(RunCli("apply " + script + " " + data + " --json").out,
              "{\"name\": \"json-int24.bin\", \"kind\": \"struct\", \"start\": 0, \"end\": 6, \"children\": ["
              "{\"name\": \"$a\", \"kind\": \"int24\", \"type\": \"int24\", \"start\": 0, \"end\": 3, "
              "\"value\": -2, \"text\": \"-2\", \"children\": []}, "
              "{\"name\": \"$b\", \"kind\": \"int24\", \"type\": \"uint24\", \"start\": 3, \"end\": 6, "
              "\"value\": 500000, \"text\": \"500000\", \"children\": []}]}\n");
    ::unlink(script.c_str());
    ::unlink(data.c_str());
}

TEST(Cli, GenerateRepeatsWithASeed) {
    const std::string script = Write("gen.ds", "uint n; n = 3; int $v[n]; ushort $s;");
    const std::string a = testing::TempDir() + "a.bin";
    const std::string b = testing::TempDir() + "b.bin";
    ASSERT_EQ(RunCli("generate " + script + " " + a + " --seed 42").status, 0);
    ASSERT_EQ(RunCli("generate " + script + " " + b + " --seed 42").status, 0);
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    const std::string sa((std::istreambuf_iterator<char>(fa)), {});
    const std::string sb((std::istreambuf_iterator<char>(fb)), {});
    EXPECT_EQ(sa.size(), 14u);
    EXPECT_EQ(sa, sb);
    EXPECT_EQ(RunCli("generate " + script + " " + a + " --seed x").status, 3);
}

// A generation that can not be written completely (here the file size limit stops it after
// 512 bytes) leaves the file that was there as it was, and no temporary file beside it.
TEST(Cli, FailedGenerateKeepsTheOldFile) {
    const std::string dir = testing::TempDir() + "generate-fails/";
    ::mkdir(dir.c_str(), 0755);
    const std::string script = Write("generate-fails/big.ds", "uchar $d[4096];");
    const std::string out = Write("generate-fails/out.bin", "precious");
    const Ran ran = RunShell("trap '' XFSZ; ulimit -f 1; exec " + std::string(BYTRELLE_CLI) + " generate " +
                             script + " " + out + " 2>&1");
    EXPECT_EQ(ran.status, 3);
    EXPECT_EQ(ran.out, "bytrelle-cli: cannot write " + out + ": File too large\n");
    std::ifstream in(out, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "precious");
    int entries = 0;
    for (DIR* d = ::opendir(dir.c_str()); d != nullptr;) {
        if (::readdir(d) == nullptr) {
            ::closedir(d);
            break;
        }
        ++entries;
    }
    EXPECT_EQ(entries, 4); // ".", "..", the script and the old file
}

} // namespace

// Batch use: each file's tree under its name, the worst status, the form anywhere after the
// script (as xargs appends the files).
TEST(Cli, SeveralDataFiles) {
    const std::string script = Write("batch.ds", "uchar $a; ushort $b;");
    const std::string whole = Write("whole.bin", std::string("\x01\x02\x00", 3));
    const std::string cut = Write("cut.bin", std::string("\x05", 1));
    const std::string missing = testing::TempDir() + "missing.bin";
    struct Case {
        std::string args;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {"apply " + script + " " + whole + " " + whole, 0,
         "+whole.bin\n    -uchar $a:1\n    -ushort $b:2\n+whole.bin\n    -uchar $a:1\n    -ushort $b:2\n"},
        {"apply " + script + " --quiet " + whole + " " + cut, 2,
         whole + ": nodes=3 read=3 size=3\n" + cut + ": nodes=2 read=1 size=1\n" + script +
             ":1:11: error: Stream read error (decoding " + cut + ")\n"},
        {"apply " + script + " --json " + missing + " " + whole, 3,
         "bytrelle-cli: Cannot open file \"" + missing + "\": No such file or directory\n"
         "{\"name\": \"whole.bin\", \"kind\": \"struct\", \"start\": 0, \"end\": 3, \"children\": ["
         "{\"name\": \"$a\", \"kind\": \"char\", \"type\": \"uchar\", \"start\": 0, \"end\": 1, "
         "\"value\": 1, \"text\": \"1\", \"children\": []}, "
         "{\"name\": \"$b\", \"kind\": \"short\", \"type\": \"ushort\", \"start\": 1, \"end\": 3, "
         "\"value\": 2, \"text\": \"2\", \"children\": []}]}\n"},
        {"apply " + script + " " + whole + " --json --quiet", 3,
         "bytrelle-cli: usage: bytrelle-cli apply SCRIPT DATA... [--json | --csv | --quiet]\n"},
        {"apply " + script + " " + whole + " --xml", 3,
         "bytrelle-cli: usage: bytrelle-cli apply SCRIPT DATA... [--json | --csv | --quiet]\n"},
    };
    for (const Case& c : cases) {
        const Ran ran = RunCli(c.args);
        EXPECT_EQ(ran.status, c.status) << c.args;
        EXPECT_EQ(ran.out, c.out) << c.args;
    }
}

// CSV rows of the further built-in types: their type names, numbers as shown, text quoted.
TEST(Cli, CsvOfExtendedTypes) {
    const std::string script = Write("csv-extended.ds", "uint64 $u; double $d; text $t[3];");
    const std::string data = Write("csvx.bin", std::string("\xff\xff\xff\xff\xff\xff\xff\xff"
                                                           "\0\0\0\0\0\0\xe0\x3f" "a,\"", 19));
    const Ran ran = RunCli("apply " + script + " " + data + " --csv");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out, "path,type,name,start,end,value,text\r\n"
                       "csvx.bin,struct,csvx.bin,0,19,,\r\n"
                       "csvx.bin/$u,uint64,$u,0,8,18446744073709551615,18446744073709551615\r\n"
                       "csvx.bin/$d,double,$d,8,16,0.5,0.5\r\n"
                       "csvx.bin/$t,text,$t,16,19,,\"\"\"a,\\\"\"\"\"\"\r\n");
    ::unlink(script.c_str());
    ::unlink(data.c_str());
}

// CSV: a header, then one row per node with its path; fields quoted as RFC 4180 wants.
TEST(Cli, CsvRowsWithPaths) {
    const std::string script = Write("csv.ds",
                                     "uchar enum Kind { Plain = 1, Quoted = 2, };\n"
                                     "struct Pair { uchar x; uchar y; };\n"
                                     "Kind $kind; Pair $p; uchar $a[2];");
    const std::string data = Write("data,\"odd\".bin", std::string("\x02\x03\x04\x05\x06\x07", 6));
    const Ran ran = RunCli("apply " + script + " '" + data + "' --csv");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out,
              "path,type,name,start,end,value,text\r\n"
              "\"data,\"\"odd\"\".bin\",struct,\"data,\"\"odd\"\".bin\",0,6,,\r\n"
              "\"data,\"\"odd\"\".bin/$kind\",Kind,$kind,0,1,2,Quoted\r\n"
              "\"data,\"\"odd\"\".bin/Pair $p\",struct,Pair $p,1,3,,\r\n"
              "\"data,\"\"odd\"\".bin/Pair $p/x\",uchar,x,1,2,3,3\r\n"
              "\"data,\"\"odd\"\".bin/Pair $p/y\",uchar,y,2,3,4,4\r\n"
              "\"data,\"\"odd\"\".bin/uchar $a[2]\",array,uchar $a[2],3,5,,\r\n"
              "\"data,\"\"odd\"\".bin/uchar $a[2]/$a[0]\",uchar,$a[0],3,4,5,5\r\n"
              "\"data,\"\"odd\"\".bin/uchar $a[2]/$a[1]\",uchar,$a[1],4,5,6,6\r\n");
}
