#include "passes/GeneratingReader.h"

#include "result/ByteStream.h"
#include "symbols/Analysis.h"

namespace bytrelle {

GeneratingReader::GeneratingReader(Analysis& manager, ByteStream& output, std::uint32_t seed,
                                   std::int64_t maxOutputBytes)
    : DataReader(manager), output_(output),
      generator_(manager, manager.GetOption("endian") == "big", output, seed, maxOutputBytes) {}

std::int64_t GeneratingReader::Position() const { return output_.Position(); }

std::int64_t GeneratingReader::Size() const { return output_.Size(); }

void GeneratingReader::MoveTo(std::int64_t position) { generator_.MoveTo(position); }

std::int32_t GeneratingReader::ReadValue(ResolvedType& type, const std::string&, std::int32_t,
                                         std::int32_t) {
    switch (type.family) {
    case Family::Int: return generator_.WriteRandomInt();
    case Family::Char: return generator_.WriteRandomChar();
    case Family::Short: return static_cast<std::int16_t>(generator_.WriteRandomShort());
    case Family::Enum: return generator_.WriteRandomEnum(type.name);
    default: return generator_.WriteRandomSet(type.name);
    }
}

std::uint64_t GeneratingReader::ReadWide(ResolvedType& type, const std::string&, std::int32_t,
                                         std::int32_t) {
    switch (type.family) {
    case Family::Int64: return generator_.WriteRandomInt64();
    case Family::Float: return generator_.WriteRandomFloat(4);
    case Family::Double: return generator_.WriteRandomFloat(8);
    default: generator_.WriteRandomString(); return 0;
    }
}

void GeneratingReader::ReadText(ResolvedType&, const std::string&, std::int32_t length) {
    generator_.WriteRandomText(length);
}

} // namespace bytrelle
