/*
 * Shows the bytes at the caret of the followed editor as one table row per interpretation, and
 * writes an edited row back. Refresh is the one path that fills the value column: caret moves,
 * data changes, a new byte order and a finished write all lead to it. An edit takes the other
 * direction, from the table's itemChanged through RowEdited to WriteRow, which encodes the text
 * and changes the document. The flag refreshing_ keeps the two directions apart.
 */
#include "ui/dataeditor/CaretInspector.h"

#include "symbols/ByteInterpretation.h"
#include "hex/HexDocument.h"
#include "ui/common/Configuration.h"
#include "ui/dataeditor/DataEditor.h"
#include "ui/common/UserInterface.h"
#include "session/DataSession.h"
#include "ui/hexview/HexView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace bytrelle {

CaretInspector::CaretInspector(UserInterface& ui, DataInspectorSettings& settings, QWidget* parent)
    : QDockWidget(QStringLiteral("Data Inspector"), parent), ui_(ui), settings_(settings) {
    setObjectName(QStringLiteral("dataInspector"));
    auto* body = new QWidget(this);
    byteOrder_ = new QComboBox(body);
    byteOrder_->addItems({QStringLiteral("Little endian"), QStringLiteral("Big endian")});
    // The stored byte order is selected before currentIndexChanged is connected, so restoring it
    // does not run the handler that writes the setting.
    byteOrder_->setCurrentIndex(settings_.BigEndian ? 1 : 0);
    table_ = new QTableWidget(static_cast<int>(AllInterpretations().size()), 2, body);
    table_->setHorizontalHeaderLabels({QStringLiteral("Type"), QStringLiteral("Value")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    int row = 0;
    for (const Interpretation kind : AllInterpretations()) {
        const std::string_view name = InterpretationName(kind);
        auto* caption = new QTableWidgetItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        // Without the editable flag the type name stays fixed, although the edit triggers apply to
        // the whole table.
        caption->setFlags(Qt::ItemIsEnabled);
        table_->setItem(row, 0, caption);
        table_->setItem(row++, 1, new QTableWidgetItem);
    }
    table_->resizeColumnToContents(0);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(byteOrder_);
    layout->addWidget(table_);
    setWidget(body);

    connect(byteOrder_, &QComboBox::currentIndexChanged, this, [this] {
        settings_.BigEndian = BigEndian();
        Refresh();
    });
    // itemChanged is emitted for changes made by code as well as by the user, so only changes
    // outside Refresh count as edits.
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!refreshing_ && item->column() == 1) RowEdited(item->row());
    });
    Refresh();
}

bool CaretInspector::BigEndian() const { return byteOrder_->currentIndex() == 1; }

void CaretInspector::Follow(DataEditor* editor) {
    if (editor == editor_ && (editor == nullptr || !links_.empty())) return;
    // The links to the former editor go first; otherwise its caret moves would keep refreshing the
    // panel for the new one.
    for (const QMetaObject::Connection& link : links_) disconnect(link);
    links_.clear();
    editor_ = editor;
    if (editor) {
        links_.push_back(connect(editor->hexView(), &HexView::caretMoved, this, &CaretInspector::Refresh));
        links_.push_back(connect(editor->hexView(), &HexView::dataChanged, this, &CaretInspector::Refresh));
        links_.push_back(connect(editor, &QObject::destroyed, this, [this] { Follow(nullptr); }));
    }
    Refresh();
}

// Reads at most kMaxInterpretedBytes at the caret; rows whose type needs more stay empty.
void CaretInspector::Refresh() {
    std::vector<std::uint8_t> bytes;
    if (editor_) {
        const HexDocument& document = editor_->Session().Document();
        // A negative caret offset counts as 0; cast directly to unsigned, -1 would become a huge
        // offset.
        const auto caret = static_cast<std::uint64_t>(std::max<std::int64_t>(document.CaretOffset(), 0));
        // A caret at or past the end reads nothing, and the test keeps the unsigned subtraction
        // from wrapping. With 100 bytes and the caret at 97, no more than 3 bytes are requested.
        if (caret < document.DataSize())
            bytes = document.BytesAt(caret, std::min<std::uint64_t>(kMaxInterpretedBytes, document.DataSize() - caret));
    }
    // Both setText and setFlags below emit itemChanged; without the flag each refreshed row would
    // be written back to the document as an edit.
    refreshing_ = true;
    int row = 0;
    for (const Interpretation kind : AllInterpretations()) {
        QTableWidgetItem* value = table_->item(row++, 1);
        value->setText(QString::fromStdString(InterpretBytes(kind, bytes, BigEndian())));
        // With no bytes at the caret there is nothing to overwrite, so the rows cannot be edited.
        value->setFlags(bytes.empty() ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
    refreshing_ = false;
}

void CaretInspector::RowEdited(int row) { WriteRow(row, table_->item(row, 1)->text()); }

void CaretInspector::WriteRow(int row, const QString& text) {
    try {
        if (!editor_) return;
        const Interpretation kind = AllInterpretations()[static_cast<std::size_t>(row)];
        const std::vector<std::uint8_t> bytes = EncodeInterpretation(kind, text.toStdString(), BigEndian());
        HexDocument& document = editor_->Session().Document();
        const auto caret = static_cast<std::uint64_t>(std::max<std::int64_t>(document.CaretOffset(), 0));
        // A value may overwrite bytes but not extend the data: with 10 bytes and the caret at 8, a
        // 2-byte value fits (8 + 2 = 10) and a 4-byte one is refused (12 > 10).
        if (caret + bytes.size() > document.DataSize())
            throw std::out_of_range("The value does not fit before the end of the data");
        document.WriteValue(caret, bytes);
    } catch (const std::exception& e) {
        ui_.ShowError(e.what());
    }
    // Runs after a failure too, so rejected text is replaced by the value the bytes really hold.
    Refresh();
}

} // namespace bytrelle
