#pragma once
// Every text that the data editor frame and its dialogs show to the user.
namespace bytrelle::editormsg {

inline constexpr const char* kNoMatchFound = "No match found.";
inline constexpr const char* kReplacements = "%d replacemets."; // spelled so on purpose
inline constexpr const char* kSearchSizeNotMultiple =
    "Size of data to search for must be a multiple of Bytes per unit";
inline constexpr const char* kReplaceSizeNotMultiple =
    "Size of replacement data must be a multiple of Bytes per unit";
inline constexpr const char* kDeleteQuestion = "Do you want to delete current selected data?";
inline constexpr const char* kGotoCaption = "Goto";
inline constexpr const char* kGotoPrompt = "[-|+|!]<Amount>";
inline constexpr const char* kGotoInitial = "+0x100";
inline constexpr const char* kInspectorCategory = "Data Editor";
inline constexpr const char* kReportTitle = "Data Analysis Report";
inline constexpr const char* kProgressLabel = "Evaluating... data offset %1";

} // namespace bytrelle::editormsg
