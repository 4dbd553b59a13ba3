/*
 * Turns a file's bytes into script text, and script text into a stream of 16-bit units. Loading
 * reads the file whole and passes the bytes on to be decoded, then normalized.
 */
#include "script/ScriptSource.h"

#include "script/TextCodec.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bytrelle {

std::string LoadScriptText(const std::string& path) {
    // Binary mode keeps the platform from translating line breaks before NormalizeLineBreaks sees
    // them.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    std::ostringstream bytes;
    // An empty file sets the fail bit on bytes, not on in, so it loads as an empty text.
    bytes << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return ScriptTextFromBytes(bytes.str());
}

std::string ScriptTextFromBytes(std::string_view bytes) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Dropped before decoding, as the mark is valid UTF-8 and would otherwise stay as the first
    // character.
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark) bytes.remove_prefix(byteOrderMark.size());
    return NormalizeLineBreaks(DecodeScriptBytes(bytes));
}

std::shared_ptr<StringStream> MakeCharStream(const std::string& text) {
    return std::make_shared<StringStream>(Utf8ToUtf16(text));
}

} // namespace bytrelle
