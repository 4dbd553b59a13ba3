#include "passes/GeneratingReader.h"

#include "model/ByteStream.h"
#include "model/DsManager.h"

namespace bytrelle {

GeneratingReader::GeneratingReader(TDsManager& manager, TByteStream& output, std::uint32_t seed,
                                   std::int64_t maxOutputBytes)
    : TDataReader(manager), output_(output),
      generator_(manager, manager.GetOption("endian") == "big", output, seed, maxOutputBytes) {}

std::int64_t GeneratingReader::Position() const { return output_.Position(); }

std::int32_t GeneratingReader::ReadValue(TType& type, const std::string&, std::int32_t,
                                         std::int32_t) {
    switch (type.family) {
    case TFamily::Int: return generator_.WriteRandomInt();
    case TFamily::Char: return generator_.WriteRandomChar();
    case TFamily::Short: return static_cast<std::int16_t>(generator_.WriteRandomShort());
    case TFamily::Enum: return generator_.WriteRandomEnum(type.name);
    default: return generator_.WriteRandomSet(type.name);
    }
}

} // namespace bytrelle
