#pragma once
// Reads the data items of a script for the evaluator: count elements of a type, struct members
// in order. What an element becomes is the strategy's part: a node of the result tree read from
// the data (DecodingReader) or a random value written into sample data (GeneratingReader).
// Type names are resolved once per run: int, char and short families, then structs, enums
// and sets.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bytrelle {

class Analysis;
struct StructDefinition;

class DataReader {
public:
    // Struct elements may nest this deep; a struct that contains itself stops there.
    static constexpr int kMaxStructNesting = 1000;
    // Elements of an array read in one piece, at most.
    static constexpr std::int32_t kPackedChunk = 4096;

    explicit DataReader(Analysis& manager);
    virtual ~DataReader();
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    // Reads (or generates) count elements; the value of the element when count is 1, else 0.
    // The two names must live as long as the reader (the syntax tree's texts do): names are
    // looked up and interned once per text, not once per element.
    std::int32_t ReadData(const std::string& typeName, const std::string& fieldName,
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
    enum class Family { Int, Char, Short, Struct, Enum, Set };
    struct ResolvedType;
    struct ResolvedMember {
        std::string typeName;
        std::string name;
        std::int32_t count;
        ResolvedType* type = nullptr; // resolved on first use
    };
    static constexpr std::uint32_t kNotInterned = 0xFFFFFFFFu;
    struct ResolvedType {
        Family family;
        std::string name;          // the name written into the tree (the enum's or set's own)
        Family base = Family::Int; // the stored family of an enum or set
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
    virtual std::int32_t ReadElements(ResolvedType& type, const std::string& fieldName,
                                      std::int32_t count);
    // One element of a type that is not a struct; its value.
    virtual std::int32_t ReadValue(ResolvedType& type, const std::string& fieldName,
                                   std::int32_t index, std::int32_t count) = 0;
    virtual void BeginStruct(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                             std::int32_t count) = 0;
    virtual void EndStruct() = 0;

    // The stored family of a type that is not a struct (an enum's or set's base family).
    static Family StoredFamily(const ResolvedType& type) {
        return type.family == Family::Enum || type.family == Family::Set ? type.base : type.family;
    }
    // One element: a struct's members, or the strategy's value.
    std::int32_t ReadElement(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                             std::int32_t count);

    Analysis& manager_;

private:
    // ReadData with the resolved type kept in *cache once it has been looked up.
    std::int32_t ReadItems(const std::string& typeName, ResolvedType** cache,
                           const std::string& fieldName, std::int32_t count);
    ResolvedType& Resolve(const std::string& typeName);
    std::vector<ResolvedMember>& Members(ResolvedType& type);
    void ReadStruct(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                    std::int32_t count);

    std::unordered_map<std::string, std::unique_ptr<ResolvedType>> types_;
    std::unordered_map<const std::string*, ResolvedType*> typesByText_;
    int structDepth_ = 0;
};

} // namespace bytrelle
