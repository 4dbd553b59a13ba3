#pragma once
// The options dialog: the script editor's font and size, and the hex editors' offset format.
#include <QDialog>

class QFontComboBox;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace bytrelle {

class Configuration;
class FontSizeCombo;
class UserInterface;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Invalid entries are reported through ui.
    OptionsDialog(Configuration& configuration, UserInterface& ui, QWidget* parent = nullptr);

    FontSizeCombo* FontSizeBox() const { return fontSizeBox_; }
    QFontComboBox* FontBox() const { return fontBox_; }
    bool HexOffsets() const;
    void SetHexOffsets(bool hex);
    // True when the size text is a valid size; otherwise shows the error and refocuses.
    bool checkFontSize();

    void accept() override;

private:
    void showConfiguration();
    void fillFontSizes();
    void storeConfiguration();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Configuration& configuration_;
    UserInterface& ui_;
    QTreeWidget* groupTree_;
    QStackedWidget* pages_;
    QFontComboBox* fontBox_;
    FontSizeCombo* fontSizeBox_;
    QRadioButton* hex_;
    QRadioButton* decimal_;
};

} // namespace bytrelle
