#pragma once
// Reading a script file as the workbench reads it, and handing its text to the front end.
#include "script/StringStream.h"

#include <memory>
#include <string>
#include <string_view>

namespace bytrelle {

// Script text from a file's bytes: UTF-8, else Latin-1, with every lone line feed made CR LF.
// A UTF-8 byte order mark at the start is skipped.
std::string ScriptTextFromBytes(std::string_view bytes);

// The file's text, as ScriptTextFromBytes makes it.
// Throws std::runtime_error with a one-line reason when the file cannot be read.
std::string LoadScriptText(const std::string& path);

// A character stream over UTF-8 script text.
std::shared_ptr<StringStream> MakeCharStream(const std::string& text);

} // namespace bytrelle
