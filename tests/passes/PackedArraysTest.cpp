// Elements of arrays of built-in, enum and set types, and of structs of single such members,
// kept packed behave exactly like separate nodes: each script is decoded with packing on and
// off, and everything a user can see is compared after decoding, after inspector edits and
// after deleting nodes.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "support/ListInspector.h"
#include "result/ResultTree.h"
#include "result/TreeReport.h"
#include "session/DataSession.h"
#include "session/NodeInspector.h"

namespace bytrelle {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One data editor after an analysis of the bytes with the script.
struct DecodedSession {
    // Packing has to be chosen before Apply, because Apply is what decodes the bytes into the
    // tree. The two sessions a test compares differ in this flag alone.
    DecodedSession(const std::string& script, const Bytes& bytes, bool pack) {
        tree.SetPackArrays(pack);
        data.OpenBytes(bytes);
        const RunOutcome outcome = data.Apply(script);
        const Diagnostic& diagnostic = outcome.diagnostic;
        // A run that stops on a read error still has to count as ok, because the decode test
        // asserts it for the rows whose data ends early. Only an evaluation message is kept in
        // error, so another kind of diagnostic leaves it empty.
        ok = !diagnostic.Rejected();
        if (diagnostic.kind == DiagnosticKind::Evaluation) error = diagnostic.message;
        position = outcome.position;
    }

    Bytes Data() const { return data.Document().BytesAt(0, data.Document().DataSize()); }
    // Clears the old items first, so that Items.at(0) belongs to the node just asked for.
    void Fill(NodeId node) {
        inspector.ClearItems();
        FillNodeInspector(data, node, inspector);
    }

    ListInspector inspector;
    DataSession data;
    // Refers into data, so data must stay declared above it: members are initialised in the order
    // of declaration.
    ResultTree& tree = data.Tree();
    std::string error;
    std::int64_t position = 0;
    bool ok = false;
};

// Gives each kind of inspector value a different shape, so that the text "1" and the ordinal 1 do
// not compare equal. A list of X and Z gives {X,Z,} and an empty list gives {}.
std::string Show(const InspectorValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return "\"" + *text + "\"";
    if (const auto* ordinal = std::get_if<int>(&value))
        return std::to_string(*ordinal);
    std::string names = "{";
    for (const std::string& name : std::get<std::vector<std::string>>(value))
        names += name + ",";
    return names + "}";
}

// Everything the views, the inspector, the report and the selection show of the tree.
std::string Observe(DecodedSession& session) {
    // Packed and plain sessions are compared through this one string, so a property left out here
    // goes uncompared. The call also refills the inspector node by node, so a caller must fill it
    // again before editing.
    ResultTree& tree = session.tree;
    std::ostringstream out;
    out << "ok=" << session.ok << " error=" << session.error << " count=" << tree.NodeCount()
        << " position=" << session.position << "\nbytes=";
    for (const std::uint8_t byte : session.Data())
        out << int{byte} << ' ';
    out << "\nreport:\n";
    WriteTreeReport(tree, out);
    const auto count = static_cast<NodeId>(tree.NodeCount());
    for (NodeId id = 0; id < count; ++id) {
        // Much the same facts are read by two routes, from the raw record and through the node and
        // tree accessors, so a packed element has to match a separate node by both.
        const NodeRecord r = tree.Record(id);
        ResultNode node = tree.Node(id);
        out << id << ": " << node.DisplayText() << " | " << node.Name() << " | " << node.TypeName()
            << " | " << node.RangeText() << " kind=" << static_cast<int>(node.Kind())
            << " value=" << node.Value() << " size=" << node.Size() << " record=" << r.StartOffset()
            << ',' << r.EndOffset() << ',' << r.Value << ',' << r.Index << ',' << r.Parent << ','
            << r.SubtreeEnd << ',' << r.NameId << ',' << r.TypeId << ',' << static_cast<int>(r.Kind)
            << ',' << int{r.Flags} << " parent=" << tree.Parent(id)
            << " end=" << tree.SubtreeEnd(id) << " first=" << tree.FirstChild(id)
            << " next=" << tree.NextSibling(id) << " level=" << tree.Level(id)
            << " children=";
        for (NodeId child = tree.FirstChild(id); child != kNoNode; child = tree.NextSibling(child))
            out << child << ',';
        std::string value;
        tree.AppendNodeValueText(id, value);
        out << " valueText=" << value << " items=";
        session.Fill(id);
        for (const InspectorItem& item : session.inspector.Items)
            out << item.Name << '/' << static_cast<int>(item.Editor) << '/' << Show(item.GetValue())
                << ';';
        out << '\n';
    }
    out << "innermost:";
    const auto size = static_cast<std::int64_t>(session.Data().size());
    // Runs from one before the data to one past its last byte, so lookups outside the data are
    // compared too. With 6 bytes, at goes from -1 to 6 and gives eight pairs of lookups.
    for (std::int64_t at = -1; at <= size; ++at)
        out << ' ' << tree.FindInnermostNode(at, at) << '/' << tree.FindInnermostNode(at, at + 1);
    out << '\n';
    return out.str();
}

// The new values an edit of the item tries: in and out of the element's width.
std::vector<InspectorValue> NewValues(const InspectorItem& item) {
    // A drop-down gets ordinal 1 and then 0, and a check list all its names and then none. Other
    // editors get four texts, which need not all be accepted: the edit test compares refusals too.
    switch (item.Editor) {
    case InspectorEditor::DropDown: return {InspectorValue(1), InspectorValue(0)};
    case InspectorEditor::CheckList: {
        const auto& literals = item.Set->Elements->Literals;
        return {InspectorValue(literals), InspectorValue(std::vector<std::string>())};
    }
    default:
        return {InspectorValue(std::string("7F")), InspectorValue(std::string("1234ABCD")),
                InspectorValue(std::string("FFFF8001")), InspectorValue(std::string("-2.5"))};
    }
}

struct PackedCase {
    const char* name;
    std::string script;
    Bytes bytes;
    std::vector<NodeId> touched; // the nodes edited and deleted; all but the root when empty
};

// An empty list in the case stands for node 1 up to the last one; node 0, the root, is left out.
// The ids are returned by value, so the list stays as it was while edits and deletions change the
// tree.
std::vector<NodeId> Touched(const PackedCase& c, const ResultTree& tree) {
    if (!c.touched.empty())
        return c.touched;
    std::vector<NodeId> all;
    for (NodeId id = 1; id < tree.NodeCount(); ++id)
        all.push_back(id);
    return all;
}

// Seven is odd, so the bytes run through all 256 values before repeating, and neighbours differ:
// 3, 10, 17 and so on, wrapping from 255 to 6 at index 37.
Bytes Counting(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

Bytes Concat(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The rows size their data by these types, read without padding: S takes 1 + 4 + 2 + 3 = 10 bytes,
// R 14, M 1 + 2 + 4 = 7, W 29, One 2, Counted 3 and Outer 1 + 3 * 2 = 7. A changed member moves
// the point where the read-error rows run out of data, so their counts must change with it.
const char* const kTypes = "uchar enum E { A = 1, B = 2, C = 200, }; "
                           "ushort set F { X : 1, Y : 2, Z : 15, }; "
                           "int enum G { P = 1, Q = 5, }; "
                           "struct S { uchar t; ushort v[2]; E e[2]; uchar w[3]; }; "
                           "struct R { uint i; ushort u; uchar c; char d; int v; short s; }; "
                           "struct M { E e; F f; G g; }; "
                           "struct W { int64 a; float f; double d; uint64 u; uchar c; }; "
                           "struct One { ushort v; }; "
                           "struct Counted { uchar a[1]; ushort b; }; "
                           "struct Str { uchar c; string s; }; "
                           "struct Outer { uchar h; One o[3]; }; ";

// The case's script with the shared types after its options.
std::string Script(const PackedCase& c) {
    // Searching with rfind from position 0 tests for a prefix, so only a block at the very start
    // of the script is recognised. For "options { endian = big; }; short $s[3];" the cut is 26,
    // just past the first "};". Without a block it is 0 and the types come first.
    const std::size_t cut = c.script.rfind("options", 0) == 0 ? c.script.find("};") + 2 : 0;
    return c.script.substr(0, cut) + " " + kTypes + c.script.substr(cut);
}

class PackedArrays : public ::testing::TestWithParam<PackedCase> {};

TEST_P(PackedArrays, DecodeAsSeparateLeaves) {
    const PackedCase& c = GetParam();
    DecodedSession packed(Script(c), c.bytes, true);
    DecodedSession plain(Script(c), c.bytes, false);
    // Without this, a script that both sessions reject could pass by comparing equal.
    ASSERT_TRUE(plain.ok);
    ASSERT_EQ(Observe(packed), Observe(plain));
}

TEST_P(PackedArrays, EditAsSeparateLeaves) {
    const PackedCase& c = GetParam();
    DecodedSession packed(Script(c), c.bytes, true);
    DecodedSession plain(Script(c), c.bytes, false);
    // Edits pile up on the same two sessions, so a later node is edited in a tree that earlier
    // edits have changed. The first edit that shows a difference ends the test.
    for (const NodeId id : Touched(c, plain.tree)) {
        if (!plain.tree.Node(id).HasValue())
            continue;
        plain.Fill(id);
        // The new values are worked out once from the plain session and then given to both. They
        // are held apart from the items, because the Fill in the loop below replaces those.
        const std::vector<InspectorValue> values = NewValues(plain.inspector.Items.at(0));
        for (const InspectorValue& value : values) {
            std::string refused[2];
            int k = 0;
            for (DecodedSession* session : {&packed, &plain}) {
                session->Fill(id);
                try {
                    session->inspector.Items.at(0).SetValue(value);
                } catch (const std::runtime_error& e) {
                    // Stays empty when the edit is accepted, so packed and plain must both accept
                    // a value or refuse it with the same message.
                    refused[k] = e.what();
                }
                ++k;
            }
            ASSERT_EQ(refused[0], refused[1]) << "edit of node " << id;
            ASSERT_EQ(Observe(packed), Observe(plain)) << "edit of node " << id;
        }
    }
    const NodeId last = static_cast<NodeId>(plain.tree.NodeCount() - 1);
    packed.tree.Node(last).SetName("renamed");
    plain.tree.Node(last).SetName("renamed");
    EXPECT_EQ(Observe(packed), Observe(plain));
}

TEST_P(PackedArrays, DeleteAsSeparateLeaves) {
    const PackedCase& c = GetParam();
    // Touched copies the ids out, so they outlive the temporary session that was decoded only to
    // list its nodes.
    const std::vector<NodeId> victims = Touched(c, DecodedSession(Script(c), c.bytes, false).tree);
    for (const NodeId victim : victims) {
        // Fresh sessions for each victim keep the ids meaningful, since a deletion can renumber
        // the nodes after it.
        DecodedSession packed(Script(c), c.bytes, true);
        DecodedSession plain(Script(c), c.bytes, false);
        packed.data.DeleteNode(victim);
        plain.data.DeleteNode(victim);
        ASSERT_EQ(Observe(packed), Observe(plain)) << "deleting node " << victim;
        // Deleting again where the first deletion left its neighbours.
        if (victim < plain.tree.NodeCount()) {
            packed.data.DeleteNode(victim);
            plain.data.DeleteNode(victim);
            ASSERT_EQ(Observe(packed), Observe(plain)) << "deleting node " << victim << " twice";
        }
    }
}

// Many rows end their data at a chosen point. In read_error_inside_an_array 6 bytes hold $h and
// two ushorts, with one byte left for the third. The row read_error_between_struct_elements stops
// after exactly two of three W, and read_error_inside_a_struct_element stops in the third R, after
// its member c. In loop_of_counted_arrays the length bytes are 2, 0, 3 and 1, so one array is
// empty. Rows with thousands of elements list the nodes to touch, because each edit or deletion
// observes the whole tree again.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PackedArrays,
    ::testing::Values(
        PackedCase{"each_family", "uchar $a[4]; char $b[3]; ushort $c[2]; short $d[2]; "
                                   "uint $e[2]; int $f[2]; uchar $g;",
                    Counting(4 + 3 + 4 + 4 + 8 + 8 + 1), {}},
        PackedCase{"enums_and_sets", "E $e[3]; F $f[2]; G $g[2]; E $one;",
                    {1, 2, 200, 3, 0, 0, 0x80, 1, 0, 0, 0, 5, 0, 0, 0, 9}, {}},
        PackedCase{"big_endian", "options { endian = big; }; short $s[3]; int $i[2]; F $f[2]; "
                                  "G $g[2]; uchar $c[2];",
                    Counting(6 + 8 + 4 + 8 + 2), {}},
        PackedCase{"counts_one_two_zero", "uint z; z = 0; uchar $one[1]; uchar $none[z]; "
                                           "uchar $two[2]; ushort $s[1]; uchar $tail;",
                    {1, 2, 3, 4, 5, 6}, {}},
        PackedCase{"nested_in_structs", "S $p[2]; S $q;", Counting(3 * 10), {}},
        PackedCase{"at_the_end_of_the_data", "uchar $h; ushort $rest[3];", Counting(7), {}},
        PackedCase{"followed_by_unprocessed_data", "uchar $a[2];", Counting(6), {}},
        PackedCase{"loop_of_counted_arrays",
                    "uint n; uint len; n = 0; while (n < 4) { len = uchar $len; uchar $data[len]; "
                    "n++; }",
                    {2, 10, 11, 0, 3, 12, 13, 14, 1, 15}, {}},
        PackedCase{"read_error_inside_an_array", "uchar $h; ushort $v[4];", Counting(6), {}},
        PackedCase{"read_error_inside_an_int_array", "int $v[3];", Counting(10), {}},
        PackedCase{"read_error_in_a_nested_array", "S $p[2];", Counting(14), {}},
        PackedCase{"read_error_before_the_first_element", "uchar $h; int $v[2];", Counting(3),
                    {}},
        PackedCase{"chunks_of_a_long_array", "uchar $h; uchar $big[9000]; ushort $after[2];",
                    Counting(1 + 9000 + 4), {1, 2, 3, 4097, 4098, 9000, 9001, 9002, 9003}},
        PackedCase{"wide_families", "int64 $a[2]; uint64 $b[2]; float $c[3]; double $d[2]; "
                                     "string $s[2]; text $t[3]; uchar $g;",
                    Concat(Counting(16 + 16 + 12 + 16), {'a', 0, 0, 'b', 'c', 'd', 9}), {}},
        PackedCase{"wide_big_endian", "options { endian = big; }; int64 $a[2]; float $c[2]; "
                                       "double $d[2];",
                    Counting(16 + 8 + 16), {}},
        PackedCase{"read_error_in_a_double_array", "uchar $h; double $d[3];", Counting(20), {}},
        PackedCase{"read_error_in_a_later_chunk", "uchar $big[9000];", Counting(5000),
                    {1, 2, 4096, 4097, 5000}},
        PackedCase{"structs_of_each_family", "R $r[3]; uchar $tail;", Counting(3 * 14 + 1), {}},
        PackedCase{"structs_of_enums_and_sets", "M $m[3]; M $one;",
                    {1, 3, 0, 5, 0, 0, 0, 2, 0x80, 1, 1, 0, 0, 0, 200, 0, 0, 9, 0, 0, 0,
                     2, 2, 0, 5, 0, 0, 0}, {}},
        PackedCase{"structs_of_wide_families", "W $w[3];", Counting(3 * 29), {}},
        PackedCase{"structs_big_endian", "options { endian = big; }; R $r[2]; M $m[2]; W $w[2];",
                    Counting(2 * 14 + 2 * 7 + 2 * 29), {}},
        PackedCase{"structs_of_one_member", "One $o[3]; Counted $c[2];", Counting(6 + 6), {}},
        PackedCase{"structs_that_stay_nodes", "uint z; z = 0; Str $s[2]; R $single; R $none[z];",
                    {1, 'a', 0, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}},
        PackedCase{"struct_arrays_in_struct_elements", "Outer $x[2];", Counting(2 * 7), {}},
        PackedCase{"loop_of_struct_arrays", "uint n; n = 0; while (n < 3) { One $o[2]; n++; }",
                    Counting(12), {}},
        PackedCase{"read_error_inside_a_struct_element", "uchar $h; R $r[4];",
                    Counting(1 + 2 * 14 + 7), {}},
        PackedCase{"read_error_inside_the_first_struct_element", "R $r[3];", Counting(9), {}},
        PackedCase{"read_error_between_struct_elements", "W $w[3];", Counting(2 * 29), {}},
        PackedCase{"chunks_of_a_long_struct_array", "uchar $h; One $o[5000]; uchar $after;",
                    Counting(1 + 10000 + 1),
                    {1, 2, 3, 4, 5, 4097, 4098, 4099, 10001, 10002, 10003}},
        PackedCase{"read_error_in_a_later_struct_chunk", "One $o[5000];", Counting(9001),
                    {1, 2, 3, 4095, 4096, 4097, 9000, 9001, 9002}},
        PackedCase{"struct_arrays_read_out_of_order",
                    "uchar $h; seek(9); R $r[2]; seek(2); One $o[3]; seek(1); M $m[2];",
                    Counting(9 + 28), {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bytrelle
