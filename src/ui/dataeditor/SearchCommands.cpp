/*
 * Runs find, replace and goto on the session's document. Each search command first fills its kept
 * options from a dialog, then turns hex text into bytes, scans in the background and applies the
 * result to the document. The kept options let FindNextInData repeat the last search without a
 * dialog.
 */
#include "ui/dataeditor/SearchCommands.h"

#include "hex/DataSearch.h"
#include "hex/GotoOffset.h"
#include "hex/HexConversions.h"
#include "session/DataSession.h"
#include "ui/dataeditor/BackgroundScan.h"
#include "ui/dataeditor/DataEditorMessages.h"
#include "ui/dataeditor/FindDataDialog.h"
#include "ui/dataeditor/Guarded.h"
#include "ui/dataeditor/ReplaceDataDialog.h"
#include "ui/dialogs/InputBox.h"

namespace bytrelle {

SearchCommands::SearchCommands(DataSession& session, UserInterface& ui, QWidget& frame)
    : session_(session), ui_(ui), frame_(frame), gotoText_(editormsg::kGotoInitial) {}

void SearchCommands::FindInData() {
    if (FindDataDialog::Execute(&frame_, findOptions_))
        StartFind();
}

// For a text search Data is used as it stands in the options; for a hex search it is made from the
// typed text here. When that gives no bytes, no scan starts, and CanFindNext returns false as
// well.
void SearchCommands::StartFind() {
    if (!findOptions_.IsText)
        findOptions_.Data = HexTextToBytes(findOptions_.Text, HexDocument::kSwapNibbles);
    if (!findOptions_.Data.empty())
        FindNextInData();
}

void SearchCommands::FindNextInData() {
    Guarded(ui_, [this] {
        HexDocument& document = session_.Document();
        FindNextSearch search(document, findOptions_);
        // The scan only works on the search object; the document's result is set by Apply, after
        // the scan has returned true. A false return skips Apply.
        if (RunScanInBackground(&frame_, editormsg::kFindCaption, search.From(), search.End(),
                                [&search](const ScanProgress& progress) { return search.Scan(progress); }))
            search.Apply(document);
    });
}

void SearchCommands::ReplaceInData() {
    if (ReplaceDataDialog::Execute(&frame_, replaceOptions_))
        StartReplace();
}

void SearchCommands::StartReplace() {
    if (!replaceOptions_.FindIsText)
        replaceOptions_.FindData = HexTextToBytes(replaceOptions_.FindText, HexDocument::kSwapNibbles);
    if (!replaceOptions_.ReplaceIsText && !replaceOptions_.ReplaceText.empty())
        replaceOptions_.ReplaceData = HexTextToBytes(replaceOptions_.ReplaceText, HexDocument::kSwapNibbles);
    Guarded(ui_, [this] {
        HexDocument& document = session_.Document();
        ReplaceSearch search(document, replaceOptions_);
        if (!RunScanInBackground(&frame_, editormsg::kReplaceCaption, search.From(), search.End(),
                                 [&search](const ScanProgress& progress) { return search.Scan(progress); }))
            return;
        const std::uint64_t count = search.Apply(document);
        // The count is reported only for a replace-all; a single replacement ends without a
        // message.
        if (replaceOptions_.ReplaceAll)
            ui_.ShowInformation(ReplacementsText(count));
    });
}

void SearchCommands::GotoOffset() {
    // The dialog edits a copy, so a cancelled or empty answer leaves the kept text for the next
    // call as it was.
    QString answer = gotoText_;
    if (!InputQuery(&frame_, editormsg::kGotoCaption, editormsg::kGotoPrompt, answer) || answer.isEmpty())
        return;
    gotoText_ = answer;
    GotoTo(answer);
}

void SearchCommands::GotoTo(const QString& expression) {
    HexDocument& document = session_.Document();
    // Without data there is no offset to go to, so the caret stays and the expression is not
    // evaluated.
    if (document.DataSize() == 0)
        return;
    const auto target = GotoTarget(expression.toStdString(), document.CaretOffset(),
                                   static_cast<std::int64_t>(document.DataSize()));
    document.SetCaretOffset(target);
}

} // namespace bytrelle
