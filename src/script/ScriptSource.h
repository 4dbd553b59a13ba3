#pragma once
// Reading a script file as the workbench reads it, and handing its text to the front end.
#include "script/StringStream.h"

#include <memory>
#include <string>
#include <string_view>

namespace bytrelle {

// Script text from a file's bytes: UTF-8, else Latin-1, with every lone line feed made CR LF.
std::string ScriptTextFromBytes(std::string_view bytes);

// The file's text: UTF-8, else Latin-1, with every lone line feed made a CR LF pair.
// Throws std::runtime_error with a one-line reason when the file cannot be read.
std::string LoadScriptText(const std::string& path);

// A character stream over UTF-8 script text.
std::shared_ptr<StringStream> MakeCharStream(const std::string& text);

} // namespace bytrelle
