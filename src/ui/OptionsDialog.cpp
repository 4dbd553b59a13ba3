/*
 * Edits the script font and the hex offset format of the Configuration passed to the constructor.
 * The constructor builds a tree of groups beside a stack of pages, and FormCreate then copies the
 * settings into the controls. Nothing goes back until accept, which checks the font size, stores
 * and saves the values, and only then closes the dialog. Cancel goes to reject and leaves the
 * configuration alone.
 */
#include "ui/OptionsDialog.h"

#include "model/UserInterface.h"
#include "ui/Configuration.h"
#include "ui/FontSizeCombo.h"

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

OptionsDialog::OptionsDialog(Configuration& configuration, QWidget* parent)
    : QDialog(parent), configuration_(configuration) {
    setWindowTitle(QStringLiteral("Options"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    tvOptions_ = new QTreeWidget(this);
    tvOptions_->setObjectName(QStringLiteral("tvOptions"));
    tvOptions_->setHeaderHidden(true);
    tvOptions_->setMaximumWidth(160);
    pages_ = new QStackedWidget(this);
    // Each group and its General child store the same page number in UserRole. The group is
    // already in the tree when the count is read, so Script Editor gets 1 - 1 = 0 and Hex Editor 2
    // - 1 = 1. The pages must be added to the stack in this same order.
    for (const QString& group : {QStringLiteral("Script Editor"), QStringLiteral("Hex Editor")}) {
        auto* item = new QTreeWidgetItem(tvOptions_, {group});
        item->setData(0, Qt::UserRole, tvOptions_->topLevelItemCount() - 1);
        auto* general = new QTreeWidgetItem(item, {QStringLiteral("General")});
        general->setData(0, Qt::UserRole, tvOptions_->topLevelItemCount() - 1);
    }
    tvOptions_->expandAll();
    connect(tvOptions_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) pages_->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    });

    auto* script = new QGroupBox(QStringLiteral("Script Editor"), pages_);
    script->setObjectName(QStringLiteral("pnlScriptEditor"));
    auto* scriptLayout = new QFormLayout(script);
    cbbFont_ = new QFontComboBox(script);
    cbbFont_->setObjectName(QStringLiteral("cbbFont"));
    cbbFont_->setFontFilters(QFontComboBox::MonospacedFonts);
    cbbFontSize_ = new FontSizeCombo(script);
    cbbFontSize_->setObjectName(QStringLiteral("cbbFontSize"));
    cbbFontSize_->installEventFilter(this);
    scriptLayout->addRow(QStringLiteral("Font"), cbbFont_);
    scriptLayout->addRow(QStringLiteral("Size"), cbbFontSize_);
    pages_->addWidget(script);

    auto* hex = new QGroupBox(QStringLiteral("Hex Editor"), pages_);
    hex->setObjectName(QStringLiteral("pnlHexEditor"));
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

    body->addWidget(tvOptions_);
    body->addWidget(pages_);
    layout->addLayout(body);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole)->setObjectName(QStringLiteral("btnHelp"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The size hint depends on the finished layout, so this has to follow the last widget added.
    setFixedSize(sizeHint());

    connect(cbbFont_, &QFontComboBox::currentFontChanged, this, [this] { cbbFontChange(); });
    FormCreate();
}

void OptionsDialog::FormCreate() {
    // Holds back currentFontChanged until the method returns. The font name is passed to the size
    // box by the direct call below instead, which also works when the stored font is already the
    // current one and no signal would come.
    const QSignalBlocker block(cbbFont_);
    cbbFont_->setCurrentFont(QFont(configuration_.ScriptEditorOptions.FontName));
    cbbFontChange();
    cbbFontSize_->SetFontSize(configuration_.ScriptEditorOptions.FontSize);
    // Case does not matter here. A value other than kHexOffsets, even an unknown one, selects
    // Decimal, and Ok then stores kDecimalOffsets.
    SetHexOffsets(configuration_.HexEditorOptions.OffsetFormat.compare(
                      QLatin1String(Configuration::kHexOffsets), Qt::CaseInsensitive) == 0);
    // Changes the current item, so the handler connected in the constructor shows page 0.
    tvOptions_->setCurrentItem(tvOptions_->topLevelItem(0));
}

void OptionsDialog::cbbFontChange() { cbbFontSize_->SetFontName(cbbFont_->currentText()); }

bool OptionsDialog::HexOffsets() const { return hex_->isChecked(); }
// The radio buttons share a parent and are exclusive, so checking one clears the other;
// setChecked(false) would not select the other.
void OptionsDialog::SetHexOffsets(bool hex) { (hex ? hex_ : decimal_)->setChecked(true); }

// Tells whether the size entry is a usable integer; if not, it shows the error and takes the focus
// back. The dot is tested first, so "10.5" is refused whatever the parser would make of it. The
// parsed number serves only as a test, as btnOkClick reads FontSize() instead.
bool OptionsDialog::cbbFontSizeExit() {
    const QString text = cbbFontSize_->currentText();
    int size = 0;
    if (!text.contains(u'.') && TryParseSettingInteger(text, size)) return true;
    UserInterface().ShowError("ERROR:Invalid Font Size!");
    cbbFontSize_->setFocus();
    return false;
}

// Checks the size as soon as the box loses focus. The result is ignored and the event is passed
// on, so normal focus handling still takes place; accept repeats the check.
bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbbFontSize_ && event->type() == QEvent::FocusOut) cbbFontSizeExit();
    return QDialog::eventFilter(watched, event);
}

// Must run after the size check, because it stores FontSize() without testing the entry again.
void OptionsDialog::btnOkClick() {
    configuration_.ScriptEditorOptions.FontName = cbbFont_->currentText();
    configuration_.ScriptEditorOptions.FontSize = cbbFontSize_->FontSize();
    configuration_.HexEditorOptions.OffsetFormat =
        QLatin1String(HexOffsets() ? Configuration::kHexOffsets : Configuration::kDecimalOffsets);
    configuration_.Save();
}

// The button box is connected to the virtual QDialog::accept, so Ok arrives here. A bad size
// returns early: the dialog stays open and nothing is stored.
void OptionsDialog::accept() {
    if (!cbbFontSizeExit()) return;
    btnOkClick();
    QDialog::accept();
}

} // namespace bytrelle
