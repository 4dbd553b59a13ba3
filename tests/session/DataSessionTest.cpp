// A data session applied to twice shows exactly what a single apply shows: nothing of the
// first analysis (variables, declarations, nodes, byte order, position) survives into the next.
#include "result/ResultNode.h"
#include "support/ListInspector.h"
#include "result/TreeReport.h"
#include "session/DataSession.h"
#include "session/NodeInspector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>

namespace bytrelle {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Show(const InspectorValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* ordinal = std::get_if<int>(&value)) return std::to_string(*ordinal);
    std::string names;
    for (const std::string& name : std::get<std::vector<std::string>>(value)) names += name + ",";
    return names;
}

// Everything a user can see of the session after an apply.
std::string Observe(DataSession& session, const RunOutcome& outcome) {
    ResultTree& tree = session.Tree();
    std::ostringstream out;
    out << int(outcome.diagnostic.kind) << ' ' << outcome.diagnostic.message
        << " position=" << outcome.position << '\n';
    WriteTreeReport(tree, out);
    ListInspector inspector;
    for (NodeId id = 0; id < tree.NodeCount(); ++id) {
        const ResultNode node = tree.Node(id);
        out << node.RangeText() << ' ' << int(node.Kind()) << ' ' << node.Value() << " level="
            << tree.Level(id) << " items=";
        inspector.ClearItems();
        FillNodeInspector(session, id, inspector);
        for (const InspectorItem& item : inspector.Items)
            out << item.Name << '=' << Show(item.GetValue()) << ';';
        out << '\n';
    }
    const auto size = static_cast<std::int64_t>(session.Document().DataSize());
    for (std::int64_t at = 0; at < size; at += 1 + size / 64)
        out << tree.FindInnermostNode(at, at) << ' ';
    return out.str();
}

struct TwiceCase {
    const char* name;
    std::string script;
    std::string data; // a file of the examples, or the bytes themselves
};

class ApplyTwice : public ::testing::TestWithParam<TwiceCase> {};

TEST_P(ApplyTwice, ShowsWhatASingleApplyShows) {
    const TwiceCase& c = GetParam();
    const auto open = [&c](DataSession& session) {
        const std::string path = std::string(BYTRELLE_SOURCE_DIR) + "/examples/" + c.data;
        if (std::ifstream(path).good())
            session.OpenFile(path);
        else
            session.OpenBytes({c.data.begin(), c.data.end()});
    };
    const std::string script = c.script.ends_with(".ds")
        ? ReadFile(std::string(BYTRELLE_SOURCE_DIR) + "/examples/" + c.script)
        : c.script;
    DataSession once;
    open(once);
    const std::string single = Observe(once, once.Apply(script));

    DataSession twice;
    open(twice);
    twice.Apply(script);
    EXPECT_EQ(Observe(twice, twice.Apply(script)), single);
}

INSTANTIATE_TEST_SUITE_P(
    Session, ApplyTwice,
    ::testing::Values(
        TwiceCase{"png", "png.ds", "sample.png"},
        TwiceCase{"zip", "zip.ds", "sample.zip"},
        TwiceCase{"tutorial", "tutorial.ds", "tutorial.bin"},
        // A variable that counts up would count on from the first run's value.
        TwiceCase{"counter", "uint n; n = n + 1; uchar $a[n]; uchar enum E { A = 1, }; E $e;",
                  "\x01\x02\x03"},
        // Big-endian options, a struct and a read error that stops the evaluation.
        TwiceCase{"stopped", "options { endian = big; }; struct S { ushort w; }; S $s[3];",
                  "\x01\x02\x03\x04\x05"}),
    [](const auto& info) { return std::string(info.param.name); });

// After each edit of the bytes: the tree's lines (values read from the bytes now) and whether
// the tree is out of date. Big-endian, so the 2-byte values show the byte order too.
TEST(DataSessionEdits, ValuesFollowTheBytesAndMovedBytesMarkTheTreeOutOfDate) {
    DataSession session;
    session.OpenBytes({1, 2, 3, 4, 5, 6, 7});
    ASSERT_TRUE(session.Apply("options { endian = big; }; uchar $a; ushort $b; uchar $c[2]; "
                              "ushort $d;").diagnostic.Ok());
    HexDocument& document = session.Document();
    const std::uint8_t two[] = {0xA0, 0xB0};
    const auto lines = [&session] {
        std::ostringstream out;
        WriteTreeReport(session.Tree(), out);
        return out.str() + (session.TreeOutOfDate() ? "out of date" : "");
    };
    const std::string before = lines();
    const std::string a0 = "+Noname\n    -uchar $a:1\n    -ushort $b:41136\n"
                           "    +uchar $c[2]\n        -uchar $c[0]:4\n        -uchar $c[1]:5\n"
                           "    -ushort $d:1543\n";
    struct Step {
        const char* what;
        std::function<void()> edit;
        std::string lines;
    };
    const Step steps[] = {
        {"overwrite", [&] { document.WriteValue(1, two); }, a0},
        {"undo", [&] { document.Undo(); }, before},
        {"redo", [&] { document.Redo(); }, a0},
        {"overwrite in a packed array and the next leaf",
         [&] { document.WriteValue(4, two); },
         "+Noname\n    -uchar $a:1\n    -ushort $b:41136\n    +uchar $c[2]\n"
         "        -uchar $c[0]:4\n        -uchar $c[1]:160\n    -ushort $d:45063\n"},
        {"insert", [&] { document.InsertBytes(0, two); }, ""},
    };
    for (const Step& step : steps) {
        step.edit();
        if (step.lines.empty())
            EXPECT_TRUE(session.TreeOutOfDate()) << step.what;
        else
            EXPECT_EQ(lines(), step.lines) << step.what;
    }
    ASSERT_TRUE(session.Apply("uchar $a;").diagnostic.Ok());
    EXPECT_FALSE(session.TreeOutOfDate());
    session.DeleteNode(1); // takes its byte with it: the tree follows
    EXPECT_FALSE(session.TreeOutOfDate());
    document.EraseBytes(0, 1);
    EXPECT_TRUE(session.TreeOutOfDate());
}

} // namespace
} // namespace bytrelle
