/*
 * Stands in for reading by writing: each data item the evaluator asks for is drawn at random,
 * written to the output stream and handed back as if it had been read. The generator writes to the
 * same stream that answers position and size, so both follow every write.
 */
#include "passes/GeneratingReader.h"

#include "result/ByteStream.h"
#include "symbols/Analysis.h"
#include "symbols/BuiltinTypes.h"

namespace bytrelle {

GeneratingReader::GeneratingReader(Analysis& analysis, ByteStream& output, std::uint32_t seed,
                                   std::int64_t maxOutputBytes)
    : DataReader(analysis), output_(output),
      generator_(analysis, analysis.GetOption("endian") == "big" ? std::endian::big : std::endian::little,
                 output, seed, maxOutputBytes) {}

std::int64_t GeneratingReader::Position() const { return output_.Position(); }

std::int64_t GeneratingReader::Size() const { return output_.Size(); }

void GeneratingReader::MoveTo(std::int64_t position) { generator_.MoveTo(position); }

std::int32_t GeneratingReader::ReadValue(ResolvedType& type, const std::string&, std::int32_t,
                                         std::int32_t) {
    switch (type.kind) {
    case NodeKind::Enum: return generator_.WriteRandomEnum(type.name);
    case NodeKind::Set: return generator_.WriteRandomSet(type.name);
    // The raw bits written become the script's value here, so later conditions see what the data
    // holds.
    default: return type.builtin->ValueOf(generator_.WriteRandom(*type.builtin));
    }
}

std::uint64_t GeneratingReader::ReadWide(ResolvedType& type, const std::string&, std::int32_t,
                                         std::int32_t) {
    // A built-in type without a Sample function is written as a zero-terminated string, whose
    // value is given as 0.
    if (type.builtin->Sample != nullptr)
        return generator_.WriteRandom(*type.builtin);
    generator_.WriteRandomString();
    return 0;
}

void GeneratingReader::ReadText(ResolvedType&, const std::string&, std::int32_t length) {
    generator_.WriteRandomText(length);
}

} // namespace bytrelle
