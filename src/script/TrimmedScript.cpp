/*
 * Splits the leading blanks off a script and uses them to shift reported positions back to the
 * full text.
 */
#include "script/TrimmedScript.h"

namespace bytrelle {
namespace {
// Without the cast, UTF-8 bytes above 127 could be negative and be trimmed as blanks.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }
} // namespace

TrimmedScript TrimScript(const std::string& text) {
    size_t begin = 0;
    while (begin < text.size() && IsTrimmed(text[begin])) ++begin;
    size_t end = text.size();
    while (end > begin && IsTrimmed(text[end - 1])) --end;
    return {text.substr(begin, end - begin), text.substr(0, begin)};
}

ScriptPosition MapToUntrimmed(const TrimmedScript& script, ScriptPosition trimmed) {
    if (trimmed.line <= 0) return trimmed;
    const auto& lead = script.leading;
    const long s = static_cast<long>(lead.size());
    if (trimmed.line > 1) {
        int breaks = 0;
        for (const char c : lead) breaks += c == '\r';
        return {trimmed.line + breaks, trimmed.column};
    }
    // On the first line the column is the index in the trimmed text.
    const long index = s + trimmed.column - 1;
    int line = 1;
    long lineStart = 0;
    for (long i = 0; i < s; ++i) {
        if (lead[i] == '\r' && i + 2 <= index) {
            ++line;
            lineStart = i + 2;
        }
    }
    return {line, static_cast<int>(index - lineStart) + 1};
}

} // namespace bytrelle
