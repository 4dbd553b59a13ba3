#pragma once
// Reads data items for the evaluator: count elements of a type from the data stream into the
// result tree, or, while sample data is generated, random values into the output stream.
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

class TDsManager;
class TDataGenerator;
class TTreeMgr;
class TByteStream;
struct TDsStructDef;
class TDsEnumDef;
class TDsSetDef;

class TDataReader {
public:
    // Struct elements may nest this deep; a struct that contains itself stops there.
    static constexpr int kMaxStructNesting = 1000;

    // Reads from the manager's data stream into its tree; with a generator, writes random
    // values through it instead.
    explicit TDataReader(TDsManager& manager, TDataGenerator* generator = nullptr);
    ~TDataReader();

    // Reads (or generates) count elements; the value of the element when count is 1, else 0.
    // The two names must live as long as the reader (the syntax tree's texts do): names are
    // looked up and interned once per text, not once per element.
    std::int32_t ReadData(const std::string& typeName, const std::string& fieldName,
                          std::int32_t count);

    // Called before elements are read or generated, with their number: once per element, or
    // once per chunk of up to kPackedChunk elements of a packed array.
    std::function<void(std::int32_t elements)> OnElements;
    static constexpr std::int32_t kPackedChunk = 4096;

private:
    enum class TFamily { Int, Char, Short, Struct, Enum, Set };
    struct TType;
    struct TMember {
        std::string typeName;
        std::string name;
        std::int32_t count;
        TType* type = nullptr; // resolved on first use
    };
    static constexpr std::uint32_t kNotInterned = 0xFFFFFFFFu;
    struct TType {
        TFamily family;
        std::string name;          // the name written into the tree (the enum's or set's own)
        TFamily base = TFamily::Int; // the stored family of an enum or set
        const TDsStructDef* structDef = nullptr;
        bool membersListed = false;
        std::vector<TMember> members;
        std::uint32_t typeId = kNotInterned; // of name, in the result tree's strings
    };

    // ReadData with the resolved type kept in *cache once it has been looked up.
    std::int32_t ReadItems(const std::string& typeName, TType** cache,
                           const std::string& fieldName, std::int32_t count);
    TType& Resolve(const std::string& typeName);
    std::uint32_t TypeId(TType& type);
    std::uint32_t NameId(const std::string& name);
    std::vector<TMember>& Members(TType& type);
    std::int32_t ReadElement(TType& type, const std::string& fieldName, std::int32_t index,
                             std::int32_t count);
    std::int32_t ReadStored(TFamily family);
    static std::int32_t TreeOffset(std::int64_t position);
    // Reads count elements of a built-in, enum or set type into the open array, packed.
    void ReadPacked(TType& type, const std::string& fieldName, std::int32_t count);
    std::int32_t GenerateElement(const TType& type);
    void ReadStruct(TType& type, const std::string& fieldName, std::int32_t index,
                    std::int32_t count);

    TDsManager& manager_;
    TTreeMgr* tree_ = nullptr;
    TByteStream* data_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<TType>> types_;
    std::unordered_map<const std::string*, TType*> typesByText_;
    std::unordered_map<const std::string*, std::uint32_t> nameIds_;
    TDataGenerator* generator_ = nullptr;
    int structDepth_ = 0;
};

} // namespace bytrelle
