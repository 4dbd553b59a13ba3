// The data editor frame: apply, the selection between tree and hex editor, deleting a node,
// the report lines, emptiness, file names and saving, the offset popup and the commands'
// availability.
#include "DataEditorTestSupport.h"

#include "result/ResultTree.h"
#include "ui/dataeditor/DataEditorMessages.h"
#include "ui/dataeditor/InspectorWidget.h"
#include "ui/dataeditor/ResultLineModel.h"
#include "ui/dataeditor/ResultTreeView.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace bytrelle;
using namespace frametest;

namespace {

// Root 0-20: $a 0-4, $b 4-8, $c 8-12, the array $d 12-20 with $d[0] 12-16 and $d[1] 16-20.
constexpr const char* kFourFields = "uint $a; uint $b; uint $c; uint $d[2];";

// Each byte equals its own offset, so a decoded value tells where it was read: a little-endian
// uint at offset 8 is 0x0B0A0908, which is 185207048.
QByteArray Twenty() {
    QByteArray bytes;
    for (int i = 0; i < 20; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

// Scans the ids upwards from the root at 0 and returns the first match, or kNoNode. The text of a
// leaf includes its value, as in "uint $c:185207048", so a leaf is found only while its bytes are
// the expected ones; an array is found by its declaration alone.
NodeId NodeNamed(ResultTree& tree, const std::string& text) {
    for (NodeId node = 0; node < tree.NodeCount(); ++node)
        if (tree.NodeText(node) == text)
            return node;
    return kNoNode;
}

// Gives the range as start and end, the end being the offset just behind the node: four bytes at 8
// read "8-12".
QString Span(ResultTree& tree, NodeId node) {
    const ResultNode data = tree.Node(node);
    return QString("%1-%2").arg(data.StartOffset()).arg(data.EndOffset());
}

} // namespace

// The slots build a frame from bytes, usually decode it with a script, then act on one side of the
// editor and check the other: tree focus against hex selection, edits against node texts, commands
// against the document. Messages to the user are collected in frame.ui, so questions and errors
// can be compared without opening a dialog. Node ranges end behind their last byte, while
// selections in the document include it, which explains the differences of one between the
// expected numbers.
class DataEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Emptiness depends on the script or file and not on the bytes: inserting data leaves the
    // frame empty, and applying a script ends that.
    void emptyUntilApplied() {
        auto frame = FrameWith({});
        QVERIFY(frame->IsEmpty());
        QVERIFY(!frame->IsModified());
        frame->Session().Document().InsertBytes(0, ToVector("\x01\x02"));
        QVERIFY(frame->IsEmpty()); // typed-in data alone
        QVERIFY(!frame->ApplyScript("uchar $a;").Rejected());
        QVERIFY(!frame->IsEmpty());
        // A report line starts with "+" for a node with children and "-" for one without, indented
        // by four blanks for each level.
        QCOMPARE(frame->TreeActions().BuildReport(), (QStringList{"+Noname", "    -uchar $a:1"}));
        // The root spans the whole data, not just what the script has read: it ends at 2 although
        // $a takes one byte.
        QCOMPARE(frame->Tree().Node(0).EndOffset(), 2);
    }

    // The sample is sized by the script and replaces the byte loaded before. It counts as
    // unmodified and has no file name, so closing or saving logic sees a fresh document.
    void sampleDataReplacesTheData() {
        auto frame = FrameWith("\x09");
        frame->LoadSample("uchar $a; ushort $b[2];");
        // One byte for $a and two ushorts of two bytes each for $b make 5.
        QCOMPARE(frame->Session().Document().DataSize(), std::uint64_t{5});
        QVERIFY(!frame->Session().Document().Modified());
        QVERIFY(frame->FileName().empty());
        QVERIFY(frame->IsEmpty()); // no root until a script is applied
        QVERIFY(!frame->ApplyScript("uchar $a; ushort $b[2];").Rejected());
        // The lines are the root, $a, the array $b and its two elements.
        QCOMPARE(frame->TreeActions().BuildReport().size(), 5);
        QCOMPARE(frame->TreeActions().BuildReport().front(), QString("+Noname"));
    }

    // Once the inspector is gone, moving the focus in the tree must still work and update the
    // status line. Node 2 is $b, since ids run from the root through the fields in script order.
    void inspectorReleasedAheadOfTheFrame() {
        auto frame = DecodedFrame("\x01\x02", "uchar $a; uchar $b;");
        QVERIFY(frame);
        frame->ReleaseInspector();
        QVERIFY(frame->inspector() == nullptr);
        frame->treeView()->FocusNode(2);
        QCOMPARE(frame->StatusText(), QString("0x1-0x2"));
    }

    // A char is reported by its number, here 2, just like a uchar.
    void reportOfARootWithTwoLeaves() {
        auto frame = DecodedFrame("\x01\x02", "uchar $a; char $b;");
        QVERIFY(frame);
        QCOMPARE(frame->TreeActions().BuildReport(), (QStringList{"+Noname", "    -uchar $a:1", "    -char $b:2"}));
    }

    // The missing semicolon is found when the script is checked, before any field is added, so the
    // root stays the only node.
    void failedCheckReportsWhereAndKeepsTheRoot() {
        auto frame = FrameWith("\x01\x02");
        const Diagnostic error = frame->ApplyScript("uchar $a");
        QVERIFY(error.kind == DiagnosticKind::Syntax);
        QVERIFY(!error.message.empty());
        QCOMPARE(frame->Tree().NodeCount(), std::size_t{1});
    }

    // The script is valid and therefore not rejected; it fails while reading. $a takes bytes 0-2
    // and reads 0x0201, which is 513, then $b needs two bytes where one is left. Column 12 is
    // where the second declaration begins.
    void evaluationErrorIsShownAndKeepsTheNodes() {
        auto frame = FrameWith("\x01\x02\x03");
        QVERIFY(!frame->ApplyScript("ushort $a; ushort $b;").Rejected());
        QCOMPARE(frame.ui->Messages, (std::vector<UserMessage>{{UserMessageKind::Message, "Stream read error\r\nLine 1, column 12"}}));
        // Only the first two lines are compared: the root and the field read before the error have
        // to survive.
        QCOMPARE(frame->TreeActions().BuildReport().mid(0, 2), (QStringList{"+Noname", "    -ushort $a:513"}));
    }

    void treeSelectionSelectsBytes() {
        auto frame = DecodedFrame(Twenty(), kFourFields);
        QVERIFY(frame);
        ResultTree& tree = frame->Tree();
        frame->treeView()->FocusNode(NodeNamed(tree, "uint $c:185207048"));
        const HexDocument& document = frame->Session().Document();
        QCOMPARE(document.SelectionStart(), 8);
        // The selection includes its last byte, so the node 8-12 selects 8 to 11, while the status
        // line shows the node's own end, 0xC.
        QCOMPARE(document.SelectionEnd(), 11);
        QCOMPARE(frame->StatusText(), QString("0x8-0xC"));
    }

    // A line cut off by the tree's edge shows its whole text as a tooltip; a whole one none.
    void cutLinesShowTheirTextAsTooltip() {
        auto frame = DecodedFrame(Twenty(), kFourFields);
        QVERIFY(frame);
        ResultTreeView* view = frame->treeView();
        frame->resize(900, 400);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        // Row 1 at the top level of the view's model is the line under test; its display text is
        // what the tooltip must repeat.
        const QModelIndex line = view->model()->index(1, 0);
        const QRect rect = view->visualRect(line);
        // The help event is sent straight to the viewport, so the test needs no resting mouse
        // pointer and no tooltip delay.
        QHelpEvent help(QEvent::ToolTip, rect.center(), view->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(view->viewport(), &help);
        QVERIFY(QToolTip::text().isEmpty());
        view->setFixedWidth(40);
        // Pending layout and resize events are handled first, so that the second help event meets
        // the narrowed view.
        QApplication::processEvents();
        QApplication::sendEvent(view->viewport(), &help);
        QCOMPARE(QToolTip::text(), line.data(Qt::DisplayRole).toString());
    }

    // The workbench exports what the CLI prints, for every example with its sample.
    void exportWritesWhatTheCliPrints() {
        const QDir examples(BYTRELLE_SOURCE_DIR "/examples");
        QTemporaryDir out;
        // Each script is paired with the sample it decodes; adding a pair also raises the file
        // count checked at the end by two.
        const std::pair<const char*, const char*> cases[] = {
            {"bmp.ds", "sample.bmp"}, {"png.ds", "sample.png"}, {"gif.ds", "sample.gif"},
            {"wav.ds", "sample.wav"}, {"zip.ds", "sample.zip"}, {"tutorial.ds", "tutorial.bin"}};
        for (const auto& [script, sample] : cases) {
            TestFrame frame;
            frame->LoadFile(examples.filePath(sample).toStdString());
            QFile scriptFile(examples.filePath(script));
            QVERIFY(scriptFile.open(QIODevice::ReadOnly));
            frame->ApplyScript(scriptFile.readAll().toStdString());
            // The form serves both as the suffix of the exported file and as the option of the
            // command line tool, as in "sample.bmp.json" and "--json".
            for (const char* form : {"json", "csv"}) {
                const QString exported = out.filePath(QString(sample) + "." + form);
                QVERIFY(frame->TreeActions().ExportTree(exported));
                QProcess cli;
                cli.start(BYTRELLE_CLI, {"apply", examples.filePath(script), examples.filePath(sample), QString("--") + form});
                QVERIFY(cli.waitForFinished());
                QFile file(exported);
                QVERIFY(file.open(QIODevice::ReadOnly));
                // The contents must match byte for byte. A failure prints the file name rather
                // than two long or binary outputs.
                QVERIFY2(file.readAll() == cli.readAllStandardOutput(), qPrintable(exported));
            }
        }
        // Six samples in two forms make 12 files. Hidden entries are counted as well, so a
        // leftover temporary file would show up.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 12); // no partial files left
    }

    // The export replaces the file at its name, keeping its mode, and leaves alone whatever
    // lies beside it: a link at the name the export once wrote through is neither followed nor
    // replaced. A failed export says why and leaves nothing.
    void exportReplacesOnlyItsOwnFile() {
        TestFrame frame = DecodedFrame(Twenty(), kFourFields);
        QVERIFY(frame);
        QTemporaryDir out;
        const QString exported = out.filePath("tree.json");
        const QString victim = out.filePath("victim.txt");
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("victim");
        }
        {
            QFile file(exported);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old export");
        }
        // Mode 0640 differs from the 0644 that the common umask 022 gives a new file, so the later
        // check can tell a kept mode from a default one.
        QCOMPARE(::chmod(QFile::encodeName(exported).constData(), 0640), 0);
        // The link is named like the export plus ".part" and points to the victim: writing through
        // it would change victim.txt.
        QVERIFY(QFile::link(victim, exported + ".part"));

        QVERIFY(frame->TreeActions().ExportTree(exported));
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The JSON must start at the first byte, with nothing of "old export" in front of it.
        QVERIFY(file.readAll().startsWith("{\"name\""));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(exported).constData(), &st), 0);
        // The mask removes the file type from st_mode and keeps the permission and special bits.
        QCOMPARE(st.st_mode & 07777, 0640u);
        QVERIFY(QFileInfo(exported + ".part").isSymLink());
        QFile victimFile(victim);
        QVERIFY(victimFile.open(QIODevice::ReadOnly));
        QCOMPARE(victimFile.readAll(), QByteArray("victim"));

        // The folder "missing" is never created, so opening a file in it fails with the system's
        // "No such file or directory".
        const QString nowhere = out.filePath("missing/tree.csv");
        QVERIFY(!frame->TreeActions().ExportTree(nowhere));
        QCOMPARE(frame.ui->Messages.back(),
                 (UserMessage{UserMessageKind::Error,
                              "Cannot write \"" + nowhere.toStdString() + "\": No such file or directory"}));
        // The three entries are tree.json, its ".part" link and victim.txt; the failed export has
        // created neither a file nor the missing folder.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
    }

    // Both actions work on the focused node. The value is copied without type and name, and the
    // path joins the names from the root with slashes; the root is called Noname because the data
    // has no file.
    void copyValueAndPath() {
        auto frame = DecodedFrame(Twenty(), kFourFields);
        QVERIFY(frame);
        frame->treeView()->FocusNode(NodeNamed(frame->Tree(), "uint $c:185207048"));
        frame->TreeActions().copyValueAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("185207048"));
        frame->TreeActions().copyPathAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Noname/$c"));
    }

    // Start and end both belong to the selection, so 17 to 17 is a single byte. The expected node
    // is the smallest one that covers the whole selection.
    void hexSelectionFocusesTheInnermostNode_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<QString>("focused");
        QTest::newRow("inside-a-leaf") << 4ll << 5ll << "uint $b:117835012";
        QTest::newRow("inside-an-array-element") << 17ll << 17ll << "uint $d[1]:319951120";
        // Byte 15 is the last of $d[0] and byte 16 the first of $d[1], so neither element covers
        // both and their array does.
        QTest::newRow("across-two-elements-is-their-array") << 15ll << 16ll << "uint $d[2]";
        // Byte 3 ends $a and byte 4 begins $b; only the root contains both.
        QTest::newRow("across-top-fields-is-the-root") << 3ll << 4ll << "Noname";
    }

    // Focus and selection drive each other, and this direction must not feed back. Focusing a node
    // in the tree selects its bytes; if that also happened here, selecting 4 to 5 inside $b would
    // grow to 4 to 7.
    void hexSelectionFocusesTheInnermostNode() {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(QString, focused);
        auto frame = DecodedFrame(Twenty(), kFourFields);
        QVERIFY(frame);
        HexDocument& document = frame->Session().Document();
        document.SetSelectionStart(start);
        document.SetSelectionEnd(end);
        const NodeId node = frame->treeView()->FocusedNode();
        QVERIFY(node != kNoNode);
        QCOMPARE(QString::fromStdString(frame->Tree().NodeText(node)), focused);
        QCOMPARE(frame->StatusText(),
                 QString::fromStdString(frame->Tree().Node(node).RangeText()));
        // The hex selection stays as the user made it.
        QCOMPARE(document.SelectionStart(), start);
        QCOMPARE(document.SelectionEnd(), end);
    }

    // Typing over a value, undoing it, then inserting: the line and the inspector show the
    // bytes as they are; an insert marks the tree out of date until the next apply.
    void valuesFollowTheBytes() {
        auto frame = DecodedFrame(Twenty(), kFourFields);
        QVERIFY(frame);
        ResultTree& tree = frame->Tree();
        // The id is kept from the start, since a search by this text would find nothing once the
        // value has changed.
        const NodeId b = NodeNamed(tree, "uint $b:117835012");
        frame->treeView()->FocusNode(b);
        // The inspector shows the number with its highest byte first, so the bytes 04 05 06 07
        // read 07060504.
        QCOMPARE(frame->inspector()->ItemText(0), QString("07060504"));
        QWidget* note = frame->findChild<QWidget*>("outOfDateNote");
        // isHidden is asked because the frame is never shown: isVisible would be false for the
        // note in either state.
        QVERIFY(note != nullptr && note->isHidden());

        HexDocument& document = frame->Session().Document();
        // Overwriting keeps the length and so the node offsets. In insert mode the typed digits
        // would move the bytes behind them.
        frame->hexView()->setInsertMode(false);
        document.SetCaretOffset(4);
        QTest::keyClicks(frame->hexView(), "AB");
        // Two hex digits fill one byte, turning 04 into AB, and 0x070605AB is 117835179. No script
        // is applied in between, so the node's text is taken from the current bytes.
        QCOMPARE(QString::fromStdString(tree.NodeText(b)), QString("uint $b:117835179"));
        QCOMPARE(frame->inspector()->ItemText(0), QString("070605AB"));
        while (document.CanUndo()) // one step per digit typed
            document.Undo();
        QCOMPARE(QString::fromStdString(tree.NodeText(b)), QString("uint $b:117835012"));
        QCOMPARE(frame->inspector()->ItemText(0), QString("07060504"));

        // A byte inserted at the front moves every value by one while the nodes keep their
        // offsets, so the note has to appear. Applying the script again decodes from the new
        // positions and hides it.
        document.InsertBytes(0, ToVector("\xFF"));
        QVERIFY(!note->isHidden());
        QVERIFY(frame->ApplyScript(kFourFields).Ok());
        QVERIFY(note->isHidden());
    }

    // Deleting a node removes its bytes from the document as well, and the tree is adjusted
    // without applying the script again.
    void deletingANodeShiftsTheNodesBehindIt() {
        auto frame = DecodedFrame(Twenty(), kFourFields);
        QVERIFY(frame);
        ResultTree& tree = frame->Tree();
        frame->treeView()->FocusNode(NodeNamed(tree, "uint $c:185207048"));
        QVERIFY(frame->TreeActions().deleteAction()->isEnabled());
        frame->TreeActions().deleteAction()->trigger();
        // Exactly one warning is asked; the test interface answers yes unless WarningAnswer is set
        // to false.
        QCOMPARE(frame.ui->Messages, (std::vector<UserMessage>{{UserMessageKind::Warning, editormsg::kDeleteQuestion}}));
        QByteArray expected = Twenty();
        expected.remove(8, 4);
        QCOMPARE(AllBytes(*frame), expected);
        QCOMPARE(Span(tree, 0), QString("0-16"));
        // The array loses nothing itself but moves forward by the four deleted bytes, from 12-20
        // to 8-16, and its elements move with it.
        const NodeId array = NodeNamed(tree, "uint $d[2]");
        QVERIFY(array != kNoNode);
        QCOMPARE(Span(tree, array), QString("8-16"));
        QCOMPARE(Span(tree, tree.FirstChild(array)), QString("8-12"));
        QCOMPARE(Span(tree, tree.NextSibling(tree.FirstChild(array))), QString("12-16"));
        // The root, four fields and two array elements made seven nodes; without $c there are six.
        QCOMPARE(tree.NodeCount(), std::size_t{6});
    }

    // The root offers no delete action. For a field the action is enabled, but a refused warning
    // must leave both the bytes and all seven nodes alone.
    void deletingNeedsAYesAndANodeBelowTheRoot() {
        auto frame = DecodedFrame(Twenty(), kFourFields);
        QVERIFY(frame);
        frame.ui->WarningAnswer = false;
        frame->treeView()->FocusNode(0);
        QVERIFY(!frame->TreeActions().deleteAction()->isEnabled());
        frame->treeView()->FocusNode(1);
        QVERIFY(frame->TreeActions().deleteAction()->isEnabled());
        frame->TreeActions().deleteAction()->trigger();
        QCOMPARE(AllBytes(*frame), Twenty());
        QCOMPARE(frame->Tree().NodeCount(), std::size_t{7});
    }

    void fileNamesNameTheTabAndTheRoot() {
        QTemporaryDir folder;
        const QString path = folder.filePath("first.bin");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x05\x06");
        // Closing flushes the bytes to disk, which has to happen before the frame loads the file.
        file.close();

        TestFrame frame;
        QSignalSpy captions(frame.get(), &DataEditor::captionChanged);
        frame->LoadFile(path.toStdString());
        // A loaded file counts as content even without a script: its root is there and carries the
        // file's name, with "-" as it has no children yet.
        QVERIFY(!frame->IsEmpty());
        QCOMPARE(captions.takeLast().at(0).toString(), QString("first.bin"));
        QCOMPARE(frame->TreeActions().BuildReport(), QStringList{"-first.bin"});

        frame->Session().Document().InsertBytes(2, ToVector("\x07"));
        QVERIFY(frame->IsModified());
        const QString second = folder.filePath("second.bin");
        // Setting the name changes the caption and the root at once, before anything is written.
        // SaveData then writes to the new name and clears the modified state.
        frame->SetFileName(second.toStdString());
        QCOMPARE(captions.takeLast().at(0).toString(), QString("second.bin"));
        QCOMPARE(frame->TreeActions().BuildReport(), QStringList{"-second.bin"});
        QVERIFY(frame->SaveData());
        QVERIFY(!frame->IsModified());
        QFile saved(second);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("\x05\x06\x07"));
    }

    // The result depends on the format in use as well as on the entry chosen: from hex, both
    // entries lead to decimal, while from decimal only the hex entry changes anything.
    void offsetPopupSwitchesTheFormat_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("chooseHex");
        QTest::addColumn<QString>("after");
        QTest::newRow("hex-chosen-when-hex-turns-decimal") << "-!10:0x|" << true << "a:|";
        QTest::newRow("decimal-chosen-when-hex-turns-decimal") << "-!10:0x|" << false << "a:|";
        QTest::newRow("hex-chosen-when-decimal-turns-hex") << "a:|" << true << "-!10:0x|";
        QTest::newRow("decimal-chosen-when-decimal-stays") << "a:|" << false << "a:|";
    }

    void offsetPopupSwitchesTheFormat() {
        QFETCH(QString, before);
        QFETCH(bool, chooseHex);
        QFETCH(QString, after);
        auto frame = FrameWith(QByteArray(300, 'x'));
        frame.offsets->SetOffsetFormat(before.toStdString());
        QSignalSpy changed(frame.get(), &DataEditor::offsetFormatChanged);
        // The menu is never opened. Emitting its signal by hand runs the code that sets the check
        // marks from the current format.
        emit frame->offsetMenu()->aboutToShow();
        QCOMPARE(frame->hexOffsetsAction()->isChecked(), before == "-!10:0x|");
        QCOMPARE(frame->decimalOffsetsAction()->isChecked(), before != "-!10:0x|");
        (chooseHex ? frame->hexOffsetsAction() : frame->decimalOffsetsAction())->trigger();
        QCOMPARE(QString::fromStdString(frame.offsets->OffsetFormat()), after);
        // The choice has to reach both the shared offset setting and the format of the open
        // document, and it is announced once even if the format stays the same.
        QCOMPARE(QString::fromStdString(frame->Session().Document().GetOffsetFormat().Text()), after);
        QCOMPARE(changed.count(), 1);
    }

    // Most editing commands act on the hex editor and are available only while it has the focus;
    // saving under a new name, printing and preview do not depend on it.
    void commandsNeedTheHexEditorsFocus() {
        auto frame = FrameWith("\x01\x02\x03");
        frame->resize(900, 500);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        const DocumentCommand always[] = {DocumentCommand::SaveAs, DocumentCommand::Print, DocumentCommand::Preview};
        const DocumentCommand focused[] = {DocumentCommand::Paste, DocumentCommand::SelectAll, DocumentCommand::Find, DocumentCommand::Replace, DocumentCommand::Goto};
        const DocumentCommand several[] = {DocumentCommand::Copy, DocumentCommand::Cut, DocumentCommand::Delete, DocumentCommand::CopyAsC};
        frame->treeView()->setFocus();
        for (const DocumentCommand command : always)
            QVERIFY(frame->CanExecute(command));
        for (const DocumentCommand command : focused)
            QVERIFY(!frame->CanExecute(command));
        // No search has run and nothing has been modified yet, so these three are unavailable as
        // well.
        QVERIFY(!frame->CanExecute(DocumentCommand::FindPrev));
        QVERIFY(!frame->CanExecute(DocumentCommand::FindNext));
        QVERIFY(!frame->CanExecute(DocumentCommand::Save));

        frame->activateWindow();
        frame->hexView()->setFocus();
        // The window system hands over the focus asynchronously, so the check is repeated until it
        // has arrived or the time is up.
        QTRY_VERIFY(frame->hexView()->hasFocus());
        for (const DocumentCommand command : focused)
            QVERIFY(frame->CanExecute(command));
        HexDocument& document = frame->Session().Document();
        document.SetSelectionStart(1);
        document.SetSelectionEnd(1); // one byte is not enough
        for (const DocumentCommand command : several)
            QVERIFY(!frame->CanExecute(command));
        // Bytes 1 to 2, both included, are the two bytes that the copy, cut and delete commands
        // need at least.
        document.SetSelectionEnd(2);
        for (const DocumentCommand command : several)
            QVERIFY(frame->CanExecute(command));
        // Filling the frame with its first bytes is no undoable step; only the deletion below
        // makes Undo and Save available.
        QVERIFY(!frame->CanExecute(DocumentCommand::Undo));
        frame->Execute(DocumentCommand::Delete);
        QCOMPARE(AllBytes(*frame), QByteArray("\x01"));
        QVERIFY(frame->CanExecute(DocumentCommand::Undo));
        QVERIFY(frame->CanExecute(DocumentCommand::Save));
    }
};

QTEST_MAIN(DataEditorTest)
#include "tst_dataeditor.moc"
