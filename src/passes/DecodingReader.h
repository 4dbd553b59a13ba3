#pragma once
// Data items read from the input into the result tree: a leaf per element, a node for
// each array and struct element, arrays of values and of structs of single values read a chunk
// at a time and kept packed.
#include <bit>

#include "result/TreeBuilder.h"
#include "passes/DataReader.h"

namespace bytrelle {

class ByteStream;

class DecodingReader : public DataReader {
public:
    // Reads the input (the tree's data, from where it stands) into the tree, under its deepest
    // open node, with the analysis's declarations.
    DecodingReader(Analysis& analysis, ResultTree& tree, ByteStream& input);

    std::int64_t Position() const override;
    std::int64_t Size() const override;
    void MoveTo(std::int64_t position) override;

private:
    void BeginItems(const std::string& typeName, const std::string& fieldName,
                    std::int32_t count) override;
    void EndItems(std::int32_t count) override;
    ItemValue ReadElements(ResolvedType& type, const std::string& fieldName,
                           std::int32_t count) override;
    std::int32_t ReadValue(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                           std::int32_t count) override;
    std::uint64_t ReadWide(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                           std::int32_t count) override;
    void ReadText(ResolvedType& type, const std::string& fieldName, std::int32_t length) override;
    void BeginStruct(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                     std::int32_t count) override;
    void EndStruct() override;

    std::uint32_t TypeId(ResolvedType& type);
    std::uint32_t NameId(const std::string& name);
    // Moves past the next zero byte; raises "Stream read error" at the end of the data.
    void SkipString();
    // Reads count elements of a fixed-width built-in, enum or set type into the open array,
    // packed.
    void ReadPacked(ResolvedType& type, const std::string& fieldName, std::int32_t count);
    // Reads count struct elements into the open array: the first one node by node, the rest
    // packed when its members are all single items of fixed-width built-in, enum and set types.
    void ReadStructs(ResolvedType& type, const std::string& fieldName, std::int32_t count);
    static bool PackableMembers(const ResolvedType& type);
    // What the struct element read into the nodes from first shares with the next ones.
    PackedElements StructShape(NodeId first, std::size_t members) const;
    // Reads the elements from index from on, packed as far as the data holds whole ones.
    void ReadPackedStructs(PackedElements& elements, ResolvedType& type,
                           const std::string& fieldName, std::int32_t from, std::int32_t count);

    TreeBuilder builder_;
    ByteStream& input_;
    std::endian order_ = std::endian::little; // of the data item being read
    std::unordered_map<const std::string*, std::uint32_t> nameIds_;
};

} // namespace bytrelle
