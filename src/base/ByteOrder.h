#pragma once
// Numbers in bytes: loads and stores of 1 to 8 bytes in either byte order. Every reader and
// writer of numbers in data goes through these, so a width or an order means the same
// everywhere.
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace bytrelle {

// The unsigned number in the first width (1 to 8) bytes, in the given byte order.
constexpr std::uint64_t LoadUnsigned(std::span<const std::uint8_t> bytes, std::size_t width,
                                     std::endian order) {
    assert(width >= 1 && width <= 8 && bytes.size() >= width);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = (value << 8) | bytes[order == std::endian::big ? i : width - 1 - i];
    return value;
}

// The low width (1 to 8) bytes of value into the first width bytes, in the given byte order.
constexpr void StoreUnsigned(std::uint64_t value, std::size_t width, std::endian order,
                             std::span<std::uint8_t> bytes) {
    assert(width >= 1 && width <= 8 && bytes.size() >= width);
    for (std::size_t i = 0; i < width; ++i)
        bytes[order == std::endian::big ? width - 1 - i : i] =
            static_cast<std::uint8_t>(value >> (8 * i));
}

// Ones in the low width (0 to 8) bytes.
constexpr std::uint64_t WidthMask(std::size_t width) {
    return width >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * width)) - 1;
}

// The low width (1 to 8) bytes of value as a two's complement number.
constexpr std::int64_t SignExtended(std::uint64_t value, std::size_t width) {
    const auto shift = static_cast<unsigned>(64 - 8 * width);
    return static_cast<std::int64_t>(value << shift) >> shift;
}

// An integer type's value in its sizeof(T) bytes.
template <typename T>
    requires std::is_integral_v<T>
constexpr T Load(std::span<const std::uint8_t> bytes, std::endian order) {
    return static_cast<T>(LoadUnsigned(bytes, sizeof(T), order));
}

template <typename T>
    requires std::is_integral_v<T>
constexpr void Store(T value, std::span<std::uint8_t> bytes, std::endian order) {
    StoreUnsigned(static_cast<std::make_unsigned_t<T>>(value), sizeof(T), order, bytes);
}

} // namespace bytrelle
