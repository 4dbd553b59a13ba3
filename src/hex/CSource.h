#pragma once
// Bytes as the text of a C array definition, for the clipboard:
//
//     unsigned char rawData[3]= {\r\n        0x01, 0xAB, 0xFF\r\n};
//
// 16 values per data line, each line indented by 8 spaces, full lines ending in ", ".
#include <cstdint>
#include <span>
#include <string>

namespace bytrelle {

std::string FormatCSource(std::span<const std::uint8_t> bytes);

} // namespace bytrelle
