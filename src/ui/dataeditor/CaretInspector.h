#pragma once
// The data inspector at the caret: a dockable panel that shows the bytes at the active data
// editor's caret as every common type (ByteInterpretation.h), in little or big byte order,
// whether or not a script was applied. Values follow the caret and the bytes; a value typed
// into a row is written at the caret as one undo step, or its error goes to the user.
#include <QDockWidget>
#include <QPointer>

#include <vector>

class QComboBox;
class QTableWidget;

namespace bytrelle {

class DataEditor;
class UserInterface;
struct DataInspectorSettings;

class CaretInspector : public QDockWidget {
    Q_OBJECT
public:
    CaretInspector(UserInterface& ui, DataInspectorSettings& settings, QWidget* parent = nullptr);

    // Follows this editor's caret; nullptr shows nothing.
    void Follow(DataEditor* editor);
    QTableWidget* table() const { return table_; }
    // "Little endian" (index 0) or "Big endian" (index 1).
    QComboBox* byteOrder() const { return byteOrder_; }
    // Writes the row's text as its type at the caret, as a user's edit does.
    void WriteRow(int row, const QString& text);

private:
    void Refresh();
    void RowEdited(int row);
    bool BigEndian() const;

    UserInterface& ui_;
    DataInspectorSettings& settings_;
    QTableWidget* table_;
    QComboBox* byteOrder_;
    QPointer<DataEditor> editor_;
    std::vector<QMetaObject::Connection> links_;
    bool refreshing_ = false;
};

} // namespace bytrelle
