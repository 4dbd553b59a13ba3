#pragma once
// Data items written as random values into sample data: no tree, structs and arrays are just
// their elements one after another.
#include "passes/SampleGenerator.h"
#include "passes/DataReader.h"

namespace bytrelle {

class ByteStream;

class GeneratingReader : public DataReader {
public:
    // Writes into output in the byte order of the analysis's options, drawing from seed, and
    // stops once output would grow past maxOutputBytes.
    GeneratingReader(Analysis& analysis, ByteStream& output, std::uint32_t seed,
                     std::int64_t maxOutputBytes);

    std::int64_t Position() const override;
    std::int64_t Size() const override;
    void MoveTo(std::int64_t position) override;

private:
    void BeginItems(const std::string&, const std::string&, std::int32_t) override {}
    void EndItems(std::int32_t) override {}
    std::int32_t ReadValue(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                           std::int32_t count) override;
    std::uint64_t ReadWide(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                           std::int32_t count) override;
    void ReadText(ResolvedType& type, const std::string& fieldName, std::int32_t length) override;
    void BeginStruct(ResolvedType&, const std::string&, std::int32_t, std::int32_t) override {}
    void EndStruct() override {}

    ByteStream& output_;
    SampleGenerator generator_;
};

} // namespace bytrelle
