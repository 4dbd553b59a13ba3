/*
 * Turns the bytes at the caret into text for each row of the inspector, and a row's edited text
 * back into bytes. The rows come from one list built at compile time, kAll: first the built-in
 * types with a sized name, then the readings of kReadings. InterpretBytes and EncodeInterpretation
 * switch on the row's Form; numbers go on to the codec of their type, while the other readings are
 * handled here. Reading answers bytes it cannot use with an empty string, writing throws
 * InterpretationError with a message for the user. No state is kept between calls.
 */
#include "symbols/ByteInterpretation.h"

#include "base/ByteOrder.h"
#include "base/NumberText.h"
#include "base/Utf8.h"
#include "symbols/BuiltinTypes.h"
#include "symbols/Messages.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace bytrelle {
namespace {

using Reading = Interpretation::Reading;

std::endian OrderOf(bool bigEndian) { return bigEndian ? std::endian::big : std::endian::little; }

// The unsigned number in the first width bytes (there must be as many).
std::uint64_t ReadUnsigned(std::span<const std::uint8_t> bytes, std::size_t width, bool bigEndian) {
    return LoadUnsigned(bytes, width, OrderOf(bigEndian));
}

// Hides the function of the same name from base/ByteOrder.h inside this namespace, so the call
// below has to be qualified to reach that one.
std::vector<std::uint8_t> StoreUnsigned(std::uint64_t value, std::size_t width, bool bigEndian) {
    std::vector<std::uint8_t> bytes(width);
    bytrelle::StoreUnsigned(value, width, OrderOf(bigEndian), bytes);
    return bytes;
}

// --- Times ---------------------------------------------------------------------------------

using namespace std::chrono;

constexpr std::int64_t kSecondsPerDay = 86400;

// "YYYY-MM-DDTHH:MM:SSZ" for seconds since 1970; empty beyond the years the calendar holds.
std::string IsoTime(std::int64_t seconds) {
    // Rounds the day down, not towards zero, so that the second of the day is never negative. For
    // -1 this gives day -1 and second 86399, which is 1969-12-31T23:59:59Z; plain division would
    // give day 0 and second -1.
    const std::int64_t dayCount = seconds >= 0 ? seconds / kSecondsPerDay
                                               : -((-(seconds + 1)) / kSecondsPerDay) - 1;
    const std::int64_t secondOfDay = seconds - dayCount * kSecondsPerDay;
    // Has to come before the conversion below: the calendar types hold far smaller numbers than a
    // 64-bit count of days.
    if (dayCount < -4'000'000 || dayCount > 4'000'000) return {}; // years -9000 to 12900
    const year_month_day date{sys_days{days{dayCount}}};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(secondOfDay / 3600), static_cast<long long>(secondOfDay / 60 % 60),
                  static_cast<long long>(secondOfDay % 60));
    return text;
}

struct CivilTime {
    int year, month, day, hour, minute, second;
};

// "YYYY-MM-DD HH:MM:SS" or with "T" between and an optional "Z"; false for anything else or a
// date that does not exist.
bool ParseCivilTime(std::string_view text, CivilTime& time) {
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string s(Trimmed(text));
    char separator = 0;
    char zone[3] = {};
    int consumed = 0;
    // Seven conversions are required; %n is not counted and the zone is optional, so the result is
    // 7 or 8. consumed is set right after the seconds, and the check of what follows works from
    // there, not from zone, which holds at most two characters.
    if (std::sscanf(s.c_str(), "%d-%d-%d%c%d:%d:%d%n%2s", &time.year, &time.month, &time.day, &separator,
                    &time.hour, &time.minute, &time.second, &consumed, zone) < 7)
        return false;
    if (separator != 'T' && separator != ' ') return false;
    const std::string_view rest = std::string_view(s).substr(static_cast<std::size_t>(consumed));
    // Only a "Z" directly after the seconds may follow. Other zones such as "+01:00" are refused
    // rather than ignored, as the time is taken as UTC.
    if (!rest.empty() && rest != "Z") return false;
    // The calendar check refuses days the month does not have: 2023-02-29 fails, 2024-02-29
    // passes.
    const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                              day{static_cast<unsigned>(time.day)}};
    return date.ok() && time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60 &&
           time.second >= 0 && time.second < 60;
}

// The reverse of IsoTime, for a time that ParseCivilTime has accepted; it checks nothing itself.
// 1970-01-02 00:00:01 is day 1, so 86400 + 1 = 86401. The day count is widened to 64 bits before
// it is multiplied, since 32 bits would overflow for dates after January 2038.
std::int64_t SecondsSince1970(const CivilTime& time) {
    const sys_days date{year{time.year} / month{static_cast<unsigned>(time.month)} /
                        day{static_cast<unsigned>(time.day)}};
    return std::int64_t{date.time_since_epoch().count()} * kSecondsPerDay + time.hour * 3600 +
           time.minute * 60 + time.second;
}

// The date word holds 7 bits of years since 1980, 4 of month and 5 of day; the time word 5 bits of
// hours, 6 of minutes and 5 of seconds in steps of two. Date 0x5821 has 44, 1 and 1, so
// 2024-01-01.
std::string DosDateTimeText(std::uint16_t time, std::uint16_t date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", 1980 + (date >> 9), (date >> 5) & 15,
                  date & 31, time >> 11, (time >> 5) & 63, (time & 31) * 2);
    return text;
}

// --- Characters ----------------------------------------------------------------------------

// "A (U+0041)", or only the code point for a control character.
std::string CharacterText(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    // The C0 controls, DEL and the C1 controls have no glyph to show. ParseCharacter takes the
    // bare code point back.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return code;
    std::string text;
    AppendUtf8(text, c);
    return text + " (" + code + ")";
}

// The one character a text holds: itself, "U+XXXX", or both as the inspector shows them.
char32_t ParseCharacter(std::string_view text) {
    std::string_view t = Trimmed(text);
    // Where both forms are given, the code point counts and the character before it is ignored.
    // For "A (U+0041)" code is 1, so six characters from index 3 are kept: "U+0041".
    if (const std::size_t code = t.rfind(" (U+"); code != std::string_view::npos && t.ends_with(')'))
        t = t.substr(code + 2, t.size() - code - 3);
    if (t.size() > 2 && (t.starts_with("U+") || t.starts_with("u+"))) {
        unsigned value = 0;
        const auto result = std::from_chars(t.data() + 2, t.data() + t.size(), value, 16);
        // Surrogates and values above U+10FFFF are no characters. Such a text is not refused here
        // but falls through to the decoding below, which finds more than one character in it and
        // throws.
        if (result.ec == std::errc() && result.ptr == t.data() + t.size() && value <= 0x10FFFF &&
            !(value >= 0xD800 && value <= 0xDFFF))
            return value;
    }
    // Decodes the text as typed, not the trimmed one, so that a single blank can be entered as a
    // character. The price is that " A" counts as two characters and is refused.
    const auto [c, length] = DecodeUtf8(text);
    if (length == 0 || length != text.size()) throw InterpretationError(SymbolText(MessageCode::OneCharacter));
    return c;
}

// --- Reading -------------------------------------------------------------------------------

std::string InterpretNumber(const BuiltinType& type, std::span<const std::uint8_t> bytes, bool bigEndian) {
    if (bytes.size() < type.Width) return {};
    std::string text;
    // Codec is set for each type that gets a row: the table has nullptr only for string and text,
    // which have no sized name and so never get into kAll.
    type.Codec->AppendText(type, type.Load(bytes, OrderOf(bigEndian)), text);
    return text;
}

// A unit outside the surrogate range is the character itself. A high surrogate needs a low one in
// the next two bytes; a low one in front, or a high one without its partner, gives an empty text.
// The units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
std::string InterpretUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
    if (bytes.size() < 2) return {};
    const auto first = static_cast<char32_t>(ReadUnsigned(bytes, 2, bigEndian));
    if (first >= 0xDC00 && first <= 0xDFFF) return {};
    if (first < 0xD800 || first > 0xDBFF) return CharacterText(first);
    if (bytes.size() < 4) return {};
    const auto second = static_cast<char32_t>(ReadUnsigned(bytes.subspan(2), 2, bigEndian));
    if (second < 0xDC00 || second > 0xDFFF) return {};
    return CharacterText(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
}

// The byte order applies to the first three groups only; the last eight bytes are shown as they
// lie in the data. In little-endian order the bytes 00 11 22 33 start the text as {33221100.
std::string InterpretGuid(std::span<const std::uint8_t> bytes, bool bigEndian) {
    if (bytes.size() < 16) return {};
    char text[40];
    std::snprintf(text, sizeof text, "{%08llX-%04llX-%04llX-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long long>(ReadUnsigned(bytes, 4, bigEndian)),
                  static_cast<unsigned long long>(ReadUnsigned(bytes.subspan(4), 2, bigEndian)),
                  static_cast<unsigned long long>(ReadUnsigned(bytes.subspan(6), 2, bigEndian)), bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// --- Writing -------------------------------------------------------------------------------

// The range a text must fall in: "int8 (-128 to 127)", or the type's sized name for a float.
std::string RangeText(const BuiltinType& type) {
    std::string text(type.SizedName);
    // The address of the codec tells integers from floats. For int8 the mask 0xFF gives -128 to
    // 127.
    if (type.Codec == &kIntegerCodec)
        text += " (" + NumberText(type.Lowest()) + " to " + NumberText(type.Highest()) + ")";
    return text;
}

std::vector<std::uint8_t> EncodeNumber(const BuiltinType& type, std::string_view text, bool bigEndian) {
    const ParsedNumber parsed = type.Codec->Parse(type, text);
    if (parsed.Result == ParsedNumber::Status::NotANumber)
        throw InterpretationError(SymbolText(MessageCode::ReadingNotANumber, {text}));
    if (parsed.Result == ParsedNumber::Status::OutOfRange)
        throw InterpretationError(SymbolText(MessageCode::ReadingOutOfRange, {Trimmed(text), RangeText(type)}));
    return StoreUnsigned(parsed.Bits, type.Width, bigEndian);
}

// Takes one to eight digits and aligns them to the right: "101" gives the byte 5, which reads back
// as 00000101. from_chars takes neither a sign nor a "0b" prefix, and the check of ptr refuses
// anything after the digits.
std::vector<std::uint8_t> EncodeBinary(std::string_view text) {
    const std::string_view t = Trimmed(text);
    unsigned value = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), value, 2);
    if (t.empty() || t.size() > 8 || result.ec != std::errc() || result.ptr != t.data() + t.size())
        throw InterpretationError(SymbolText(MessageCode::NotBinaryDigits, {text}));
    return {static_cast<std::uint8_t>(value)};
}

// The reverse of InterpretUtf16. U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits
// 0x200 give D83D DE00. The high surrogate comes first in either byte order; bigEndian only orders
// the bytes within each unit.
std::vector<std::uint8_t> EncodeUtf16(char32_t c, bool bigEndian) {
    if (c < 0x10000) return StoreUnsigned(c, 2, bigEndian);
    const char32_t rest = c - 0x10000;
    std::vector<std::uint8_t> bytes = StoreUnsigned(0xD800 + (rest >> 10), 2, bigEndian);
    const std::vector<std::uint8_t> low = StoreUnsigned(0xDC00 + (rest & 0x3FF), 2, bigEndian);
    bytes.insert(bytes.end(), low.begin(), low.end());
    return bytes;
}

// The text is not trimmed, since blanks are characters to write, and the result is as long as the
// text.
std::vector<std::uint8_t> EncodeAscii(std::string_view text) {
    if (text.empty()) throw InterpretationError(SymbolText(MessageCode::NoTextToWrite));
    for (const char c : text)
        if (c < 0x20 || c > 0x7E)
            throw InterpretationError(SymbolText(MessageCode::AsciiNotPrintable));
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> EncodeUnixTime(Reading kind, std::string_view text, bool bigEndian) {
    CivilTime time{};
    if (!ParseCivilTime(text, time))
        throw InterpretationError(SymbolText(MessageCode::NotUnixDateTime, {text}));
    const std::int64_t seconds = SecondsSince1970(time);
    if (kind == Reading::UnixTime32) {
        // The 32-bit reading is signed, so it spans 1901-12-13 20:45:52 to 2038-01-19 03:14:07.
        // Without this check a later time would lose its upper bits and read back as another date.
        if (seconds < std::numeric_limits<std::int32_t>::min() || seconds > std::numeric_limits<std::int32_t>::max())
            throw InterpretationError(SymbolText(MessageCode::UnixTime32Range));
        return StoreUnsigned(static_cast<std::uint64_t>(seconds), 4, bigEndian);
    }
    return StoreUnsigned(static_cast<std::uint64_t>(seconds), 8, bigEndian);
}

std::vector<std::uint8_t> EncodeDosDateTime(std::string_view text, bool bigEndian) {
    CivilTime time{};
    if (!ParseCivilTime(text, time))
        throw InterpretationError(SymbolText(MessageCode::NotDosDateTime, {text}));
    // Seven bits of year reach from 1980 to 1980 + 127 = 2107; another year would not fit above
    // the month.
    if (time.year < 1980 || time.year > 2107) throw InterpretationError(SymbolText(MessageCode::DosDateRange));
    // Seconds are halved to fit five bits, so an odd second is rounded down: 59 is stored as 29
    // and reads back as 58.
    const auto dosTime = static_cast<std::uint64_t>((time.hour << 11) | (time.minute << 5) | (time.second / 2));
    const auto dosDate = static_cast<std::uint64_t>(((time.year - 1980) << 9) | (time.month << 5) | time.day);
    std::vector<std::uint8_t> bytes = StoreUnsigned(dosTime, 2, bigEndian);
    const std::vector<std::uint8_t> date = StoreUnsigned(dosDate, 2, bigEndian);
    bytes.insert(bytes.end(), date.begin(), date.end());
    return bytes;
}

std::vector<std::uint8_t> EncodeGuid(std::string_view text, bool bigEndian) {
    std::string_view t = Trimmed(text);
    // Braces are dropped only as a pair; a single one stays and fails the length check below.
    if (t.starts_with('{') && t.ends_with('}')) t = t.substr(1, t.size() - 2);
    std::string digits;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (t[i] == '-') || (!dash && !std::isxdigit(static_cast<unsigned char>(t[i])))) {
            // Emptying digits marks the text as bad, so the one check after the loop covers a
            // misplaced dash, a character that is no hexadecimal digit and a wrong length.
            digits.clear();
            break;
        }
        if (!dash) digits += t[i];
    }
    if (t.size() != 36 || digits.size() != 32)
        throw InterpretationError(SymbolText(MessageCode::NotAGuid, {text}));
    // The result of from_chars needs no check: digits holds exactly 32 hexadecimal digits by now,
    // and no field takes more than eight.
    const auto field = [&digits](std::size_t from, std::size_t count) {
        std::uint64_t value = 0;
        std::from_chars(digits.data() + from, digits.data() + from + count, value, 16);
        return value;
    };
    std::vector<std::uint8_t> bytes = StoreUnsigned(field(0, 8), 4, bigEndian);
    for (const auto& part : {StoreUnsigned(field(8, 4), 2, bigEndian), StoreUnsigned(field(12, 4), 2, bigEndian)})
        bytes.insert(bytes.end(), part.begin(), part.end());
    // The last two groups are stored byte by byte in the order typed, whatever the byte order, to
    // match InterpretGuid.
    for (std::size_t i = 16; i < 32; i += 2) bytes.push_back(static_cast<std::uint8_t>(field(i, 2)));
    return bytes;
}

} // namespace

namespace {

// The order here is the order of the rows. The names also serve as keys in FindInterpretation, so
// they must differ from each other and from the sized names of the types.
constexpr std::pair<Reading, std::string_view> kReadings[] = {
    {Reading::Binary, "binary"},           {Reading::Utf8, "UTF-8"},
    {Reading::Utf16, "UTF-16"},            {Reading::Ascii, "ASCII"},
    {Reading::UnixTime32, "Unix time 32"}, {Reading::UnixTime64, "Unix time 64"},
    {Reading::DosDateTime, "DOS date/time"}, {Reading::Guid, "GUID"},
};

// Must count by the same condition that fills kAll. A larger count would leave default entries at
// the end, which are Numbers without a Type.
constexpr std::size_t kNumberRows = [] {
    std::size_t n = 0;
    for (const BuiltinType& type : kBuiltinTypes) n += type.SizedName.empty() ? 0 : 1;
    return n;
}();

constexpr auto kAll = [] {
    std::array<Interpretation, kNumberRows + std::size(kReadings)> all{};
    std::size_t n = 0;
    for (const BuiltinType& type : kBuiltinTypes)
        if (!type.SizedName.empty()) all[n++] = {Reading::Number, &type};
    for (const auto& [reading, name] : kReadings) all[n++] = {reading, nullptr};
    return all;
}();

} // namespace

// The list has static storage, so the span, and the pointers FindInterpretation returns, stay
// valid while the program runs.
std::span<const Interpretation> AllInterpretations() { return kAll; }

std::string_view InterpretationName(const Interpretation& kind) {
    // A Number must have its Type set, here and in the two functions below. A default
    // Interpretation is a Number with a null Type and must not be passed.
    if (kind.Form == Reading::Number) return kind.Type->SizedName;
    for (const auto& [reading, name] : kReadings)
        if (reading == kind.Form) return name;
    return {};
}

const Interpretation* FindInterpretation(std::string_view caption) {
    for (const Interpretation& kind : kAll)
        if (InterpretationName(kind) == caption) return &kind;
    return nullptr;
}

std::string InterpretBytes(const Interpretation& kind, std::span<const std::uint8_t> bytes, bool bigEndian) {
    switch (kind.Form) {
    case Reading::Number: return InterpretNumber(*kind.Type, bytes, bigEndian);
    case Reading::Binary: {
        if (bytes.empty()) return {};
        std::string text;
        // Only the first byte is read, highest bit first: 5 gives 00000101.
        for (int bit = 7; bit >= 0; --bit) text += (bytes[0] >> bit) & 1 ? '1' : '0';
        return text;
    }
    case Reading::Utf8: {
        const auto [c, length] = DecodeUtf8(bytes);
        return length == 0 ? std::string() : CharacterText(c);
    }
    case Reading::Utf16: return InterpretUtf16(bytes, bigEndian);
    case Reading::Ascii: {
        std::string text;
        // The limit also respects the size of the data, because first() must not be asked for more
        // bytes than there are.
        for (const std::uint8_t b : bytes.first(std::min(bytes.size(), kMaxInterpretedBytes)))
            text += b >= 0x20 && b <= 0x7E ? static_cast<char>(b) : '.';
        return text;
    }
    case Reading::UnixTime32:
        // Sign extension makes the upper half of the range times before 1970: FF FF FF FF is -1,
        // so 1969-12-31T23:59:59Z.
        return bytes.size() < 4 ? std::string() : IsoTime(SignExtended(ReadUnsigned(bytes, 4, bigEndian), 4));
    case Reading::UnixTime64:
        return bytes.size() < 8 ? std::string() : IsoTime(static_cast<std::int64_t>(ReadUnsigned(bytes, 8, bigEndian)));
    case Reading::DosDateTime:
        return bytes.size() < 4 ? std::string()
                                : DosDateTimeText(static_cast<std::uint16_t>(ReadUnsigned(bytes, 2, bigEndian)),
                                                  static_cast<std::uint16_t>(ReadUnsigned(bytes.subspan(2), 2, bigEndian)));
    case Reading::Guid: return InterpretGuid(bytes, bigEndian);
    default: return {};
    }
}

// The number of bytes returned depends on the text for UTF-8, UTF-16 and ASCII, so it can differ
// from the number that was read for the row.
std::vector<std::uint8_t> EncodeInterpretation(const Interpretation& kind, std::string_view text, bool bigEndian) {
    switch (kind.Form) {
    case Reading::Number: return EncodeNumber(*kind.Type, text, bigEndian);
    case Reading::Binary: return EncodeBinary(text);
    case Reading::Utf8: {
        std::string bytes;
        AppendUtf8(bytes, ParseCharacter(text));
        return {bytes.begin(), bytes.end()};
    }
    case Reading::Utf16: return EncodeUtf16(ParseCharacter(text), bigEndian);
    case Reading::Ascii: return EncodeAscii(text);
    case Reading::UnixTime32:
    case Reading::UnixTime64: return EncodeUnixTime(kind.Form, text, bigEndian);
    case Reading::DosDateTime: return EncodeDosDateTime(text, bigEndian);
    // Stands for Guid. A reading added to the enum without a case of its own would be parsed as a
    // GUID here, while InterpretBytes would show it empty.
    default: return EncodeGuid(text, bigEndian);
    }
}

} // namespace bytrelle
