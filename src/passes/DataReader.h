#pragma once
// Reads the data items of a script for the evaluator: count elements of a type, struct members
// in order. What an element becomes is the strategy's part: a node of the result tree read from
// the data (DecodingReader) or a random value written into sample data (GeneratingReader).
// Type names are resolved once per run: the reserved built-in types, then structs, enums and
// sets, then the further built-in types (see BuiltinTypes.h), so a script that declares a type
// of one of those names keeps its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "symbols/NodeKind.h"

namespace bytrelle {

class Analysis;
struct BuiltinType;
struct StructDefinition;

// What a data item gives where it stands in an expression: a 32-bit value, or why it has
// none.
struct ItemValue {
    enum class Form : std::uint8_t {
        Integer,    // Value
        TooWide,    // a 64-bit integer beyond 32 bits
        NotInteger, // a float or text
    };
    std::int32_t Value = 0;
    Form Kind = Form::Integer;

    ItemValue() = default;
    ItemValue(std::int32_t value) : Value(value) {} // NOLINT: every old value is an integer
    ItemValue(std::int32_t value, Form kind) : Value(value), Kind(kind) {}
};

class DataReader {
public:
    // Struct elements may nest this deep; a struct that contains itself stops there.
    static constexpr int kMaxStructNesting = 1000;
    // Elements of an array read in one piece, at most.
    static constexpr std::int32_t kPackedChunk = 4096;

    explicit DataReader(Analysis& analysis);
    virtual ~DataReader();
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    // Reads (or generates) count elements; the value of the element when count is 1, else 0
    // (floats and text never have one). For "text", count is the bytes of its one field.
    // The two names must stay in place while the reader reads (the tree passes keep the texts
    // they hand out): names are looked up and interned once per text, not once per element.
    ItemValue ReadData(const std::string& typeName, const std::string& fieldName,
                       std::int32_t count);

    // The position reached in the data read or written.
    virtual std::int64_t Position() const = 0;
    // The size of the data read, or of the sample data written so far.
    virtual std::int64_t Size() const = 0;
    // Moves the position (0 or more) for the next elements: within the data read, else it
    // raises; past the end of sample data, the gap is filled with zero bytes.
    virtual void MoveTo(std::int64_t position) = 0;

    // Called before elements are read or generated, with their number: once per element, or
    // once per chunk of up to kPackedChunk elements of a packed array.
    std::function<void(std::int32_t elements)> OnElements;

protected:
    struct ResolvedType;
    struct ResolvedMember {
        std::string typeName;
        std::string name;
        std::int32_t count;
        ResolvedType* type = nullptr; // resolved on first use
    };
    static constexpr std::uint32_t kNotInterned = 0xFFFFFFFFu;
    struct ResolvedType {
        NodeKind kind = NodeKind::Struct; // Struct, Enum, Set or the built-in type's kind
        std::string name;                 // the name written into the tree (the enum's or set's own)
        const BuiltinType* builtin = nullptr; // the built-in type, or an enum's or set's base type
        const StructDefinition* structDef = nullptr;
        bool membersListed = false;
        std::vector<ResolvedMember> members;
        std::uint32_t typeId = kNotInterned; // of name, in the result tree's strings
    };

    // --- The strategy's part -----------------------------------------------------------------
    // count elements of the type named typeName follow (the type is not resolved yet) ...
    virtual void BeginItems(const std::string& typeName, const std::string& fieldName,
                            std::int32_t count) = 0;
    // ... and are done.
    virtual void EndItems(std::int32_t count) = 0;
    // Reads count (at least 1) elements; the last one's value. By default one by one.
    virtual ItemValue ReadElements(ResolvedType& type, const std::string& fieldName,
                                   std::int32_t count);
    // One element of a built-in type that keeps its value in its node (ValueHome::Record), an
    // enum or a set; its value.
    virtual std::int32_t ReadValue(ResolvedType& type, const std::string& fieldName,
                                   std::int32_t index, std::int32_t count) = 0;
    // One element of a built-in type whose value stays in its bytes (ValueHome::Bytes) but
    // text: the bits of its number (nothing for a string).
    virtual std::uint64_t ReadWide(ResolvedType& type, const std::string& fieldName,
                                   std::int32_t index, std::int32_t count) = 0;
    // The one field of a "text" item, of length bytes.
    virtual void ReadText(ResolvedType& type, const std::string& fieldName,
                          std::int32_t length) = 0;
    virtual void BeginStruct(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                             std::int32_t count) = 0;
    virtual void EndStruct() = 0;

    // Whether the type's elements are read by ReadWide.
    static bool IsWide(const ResolvedType& type);
    // One element: a struct's members, or the strategy's value.
    ItemValue ReadElement(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                          std::int32_t count);

    Analysis& analysis_;

private:
    // The value of an element that ReadWide read.
    static ItemValue WideValue(const ResolvedType& type, std::uint64_t bits);
    // ReadData with the resolved type kept in *cache once it has been looked up.
    ItemValue ReadItems(const std::string& typeName, ResolvedType** cache,
                        const std::string& fieldName, std::int32_t count);
    ResolvedType& Resolve(const std::string& typeName);
    ResolvedType& Resolve(const std::string& typeName, ResolvedType** cache);
    std::vector<ResolvedMember>& Members(ResolvedType& type);
    void ReadStruct(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                    std::int32_t count);

    std::unordered_map<std::string, std::unique_ptr<ResolvedType>> types_;
    std::unordered_map<const std::string*, ResolvedType*> typesByText_;
    int structDepth_ = 0;
};

} // namespace bytrelle
