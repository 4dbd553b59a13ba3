/*
 * Edits the script editor's font and the hex editor's offset format on two pages chosen from a
 * tree. showConfiguration copies the settings into the controls, and storeConfiguration writes
 * them back and saves, which happens only in accept. Until then the configuration is untouched, so
 * "Cancel" has nothing to undo. The font size is checked when its box loses the focus and again
 * before storing.
 */
#include "ui/dialogs/OptionsDialog.h"

#include "ui/common/UserInterface.h"
#include "ui/common/Configuration.h"
#include "ui/dialogs/FontSizeCombo.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bytrelle {

OptionsDialog::OptionsDialog(Configuration& configuration, UserInterface& ui, QWidget* parent)
    : QDialog(parent), configuration_(configuration), ui_(ui) {
    setWindowTitle(QStringLiteral("Options"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    groupTree_ = new QTreeWidget(this);
    groupTree_->setObjectName(QStringLiteral("optionGroups"));
    groupTree_->setHeaderHidden(true);
    groupTree_->setMaximumWidth(160);
    pages_ = new QStackedWidget(this);
    for (const QString& group : {QStringLiteral("Script Editor"), QStringLiteral("Hex Editor")}) {
        auto* item = new QTreeWidgetItem(groupTree_, {group});
        // The item is already in the tree when counted, so the index is the count less one: 0 for
        // the first group, 1 for the second. It is also the page's index, so the pages below must
        // be added in the order of this list.
        item->setData(0, Qt::UserRole, groupTree_->topLevelItemCount() - 1);
        auto* general = new QTreeWidgetItem(item, {QStringLiteral("General")});
        // The child holds its group's index and so opens the same page as its parent.
        general->setData(0, Qt::UserRole, groupTree_->topLevelItemCount() - 1);
    }
    groupTree_->expandAll();
    connect(groupTree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The current item can be null, for instance when the tree is emptied; the page then
        // stays.
        if (item) pages_->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    });

    auto* script = new QGroupBox(QStringLiteral("Script Editor"), pages_);
    script->setObjectName(QStringLiteral("scriptEditorPage"));
    auto* scriptLayout = new QFormLayout(script);
    fontBox_ = new QFontComboBox(script);
    fontBox_->setObjectName(QStringLiteral("fontBox"));
    fontBox_->setFontFilters(QFontComboBox::MonospacedFonts);
    fontSizeBox_ = new FontSizeCombo(script);
    fontSizeBox_->setObjectName(QStringLiteral("fontSizeBox"));
    // Sends the box's events through eventFilter, which watches for the loss of focus.
    fontSizeBox_->installEventFilter(this);
    scriptLayout->addRow(QStringLiteral("Font"), fontBox_);
    scriptLayout->addRow(QStringLiteral("Size"), fontSizeBox_);
    pages_->addWidget(script);

    auto* hex = new QGroupBox(QStringLiteral("Hex Editor"), pages_);
    hex->setObjectName(QStringLiteral("hexEditorPage"));
    auto* hexLayout = new QVBoxLayout(hex);
    auto* offset = new QGroupBox(QStringLiteral("Offset Format"), hex);
    offset->setObjectName(QStringLiteral("rgOffset"));
    auto* offsetLayout = new QVBoxLayout(offset);
    hex_ = new QRadioButton(QStringLiteral("Hex"), offset);
    decimal_ = new QRadioButton(QStringLiteral("Decimal"), offset);
    offsetLayout->addWidget(hex_);
    offsetLayout->addWidget(decimal_);
    hexLayout->addWidget(offset);
    hexLayout->addStretch();
    pages_->addWidget(hex);

    body->addWidget(groupTree_);
    body->addWidget(pages_);
    layout->addLayout(body);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
    buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole)->setObjectName(QStringLiteral("help"));
    // accept is virtual, so this connection reaches the override below with its check and its
    // saving.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Taken after all the pages and buttons are in place, so that the hint covers them.
    setFixedSize(sizeHint());

    connect(fontBox_, &QFontComboBox::currentFontChanged, this, [this] { fillFontSizes(); });
    showConfiguration();
}

void OptionsDialog::showConfiguration() {
    // Without the block, a changed font would fill the sizes through the signal and then again
    // through the call below. The direct call is still needed, because no signal comes when the
    // font is the same.
    const QSignalBlocker block(fontBox_);
    fontBox_->setCurrentFont(QFont(configuration_.ScriptEditorOptions.FontName));
    fillFontSizes();
    // Must follow fillFontSizes, which selects the first size of the list and would overwrite the
    // configured one.
    fontSizeBox_->SetFontSize(configuration_.ScriptEditorOptions.FontSize);
    // The comparison ignores case, and a stored format other than the hex one is shown as decimal.
    SetHexOffsets(configuration_.HexEditorOptions.OffsetFormat.compare(
                      QLatin1String(Configuration::kHexOffsets), Qt::CaseInsensitive) == 0);
    groupTree_->setCurrentItem(groupTree_->topLevelItem(0));
}

void OptionsDialog::fillFontSizes() { fontSizeBox_->SetFontName(fontBox_->currentText()); }

bool OptionsDialog::HexOffsets() const { return hex_->isChecked(); }
// Both buttons share a parent, so Qt makes them exclusive and checking one clears the other.
void OptionsDialog::SetHexOffsets(bool hex) { (hex ? hex_ : decimal_)->setChecked(true); }

bool OptionsDialog::checkFontSize() {
    const QString text = fontSizeBox_->currentText();
    int size = 0;
    // Text with a point, such as "10.5", is refused before the parser sees it. No range is checked
    // here.
    if (!text.contains(u'.') && TryParseSettingInteger(text, size)) return true;
    ui_.ShowError("ERROR:Invalid Font Size!");
    fontSizeBox_->setFocus();
    return false;
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    // The result is not used: leaving the box shows the error and takes the focus back, but blocks
    // nothing. The event still goes on to the base class.
    if (watched == fontSizeBox_ && event->type() == QEvent::FocusOut) checkFontSize();
    return QDialog::eventFilter(watched, event);
}

void OptionsDialog::storeConfiguration() {
    configuration_.ScriptEditorOptions.FontName = fontBox_->currentText();
    // FontSize returns 0 for text it cannot parse; accept has ruled that out by calling
    // checkFontSize first.
    configuration_.ScriptEditorOptions.FontSize = fontSizeBox_->FontSize();
    configuration_.HexEditorOptions.OffsetFormat =
        QLatin1String(HexOffsets() ? Configuration::kHexOffsets : Configuration::kDecimalOffsets);
    configuration_.Save();
}

void OptionsDialog::accept() {
    // With a bad size the dialog stays open and nothing is stored.
    if (!checkFontSize()) return;
    storeConfiguration();
    QDialog::accept();
}

} // namespace bytrelle
