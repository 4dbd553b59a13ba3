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

    explicit TDataReader(TDsManager& manager);
    ~TDataReader();

    // Reads (or generates) count elements; the value of the element when count is 1, else 0.
    std::int32_t ReadData(std::string_view typeName, std::string_view fieldName,
                          std::int32_t count);

    // Called once per element read or generated.
    std::function<void()> OnElement;

private:
    enum class TFamily { Int, Char, Short, Struct, Enum, Set };
    struct TType;
    struct TMember {
        std::string typeName;
        std::string name;
        std::int32_t count;
        TType* type = nullptr; // resolved on first use
    };
    struct TType {
        TFamily family;
        std::string name;          // the name written into the tree (the enum's or set's own)
        TFamily base = TFamily::Int; // the stored family of an enum or set
        const TDsStructDef* structDef = nullptr;
        bool membersListed = false;
        std::vector<TMember> members;
    };

    // ReadData with the resolved type kept in *cache once it has been looked up.
    std::int32_t ReadItems(std::string_view typeName, TType** cache,
                           std::string_view fieldName, std::int32_t count);
    TType& Resolve(std::string_view typeName);
    std::vector<TMember>& Members(TType& type);
    std::int32_t ReadElement(TType& type, std::string_view fieldName, std::int32_t index,
                             std::int32_t count);
    std::int32_t ReadStored(TFamily family);
    std::int32_t GenerateElement(const TType& type);
    void ReadStruct(TType& type, std::string_view fieldName, std::int32_t index,
                    std::int32_t count);

    TDsManager& manager_;
    TTreeMgr* tree_ = nullptr;
    TByteStream* data_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<TType>> types_;
    int structDepth_ = 0;
};

} // namespace bytrelle
