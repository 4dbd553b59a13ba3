#pragma once
// Every text that the data editor frame and its dialogs show to the user (those of find and
// replace come with the search, in hex/HexMessages.h; the questions a save asks come with the
// session, in session/SaveQuestions.h).
namespace bytrelle::editormsg {

inline constexpr const char* kDeleteQuestion = "Do you want to delete current selected data?";
inline constexpr const char* kGotoCaption = "Goto";
inline constexpr const char* kGotoPrompt = "[-|+|!]<Amount>";
inline constexpr const char* kGotoInitial = "+0x100";
inline constexpr const char* kInspectorCategory = "Data Editor";
inline constexpr const char* kReportTitle = "Data Analysis Report";
inline constexpr const char* kProgressLabel = "Evaluating... data offset %1";
inline constexpr const char* kSearchProgressLabel = "Searching... data offset %1";
inline constexpr const char* kFindCaption = "Find";
inline constexpr const char* kReplaceCaption = "Replace";
inline constexpr const char* kTreeOutOfDateNote =
    "Bytes were inserted or deleted since the script was applied: the tree's offsets are out of "
    "date until it is applied again.";
inline constexpr const char* kTreeOutOfDateStatus = "Tree out of date";
// Filled with the file's path.
inline constexpr const char* kFileChangedNotice =
    "\"%1\" has been changed by another program since it was opened.\n"
    "Your data here is as it was; reload the file to see its new contents, or save your data "
    "elsewhere.";

} // namespace bytrelle::editormsg
