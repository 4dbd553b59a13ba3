#pragma once
// Find next and replace of the data editor on a hex document: where the search starts, what
// a match selects, and when the user hears "No match found.". No widgets.
#include "ui/dataeditor/DataSearchOptions.h"

#include <cstdint>
#include <string>

namespace bytrelle {

class HexDocument;
class UserInterface;

// Searches Data from the caret (one further when a one-byte pattern sits on a one-byte
// selection); a match at p is selected from p to its last byte, with the caret on the last
// byte, so the next search finds a match overlapping this one. Errors go to the error box;
// nothing happens for empty Data.
void FindNextInDocument(HexDocument& document, const FindDataOptions& options, UserInterface& ui);

// Replaces the first match from the caret, or with ReplaceAll every match from offset 0,
// and returns the count. Throws std::runtime_error "No match found." when nothing matched;
// the multiple-of-unit errors go to the error box and return 0. With ReplaceAll the
// information box tells the count.
std::uint64_t ReplaceInDocument(HexDocument& document, const ReplaceDataOptions& options,
                                UserInterface& ui);

// "%d replacemets." with the count.
std::string ReplacementsText(std::uint64_t count);

} // namespace bytrelle
