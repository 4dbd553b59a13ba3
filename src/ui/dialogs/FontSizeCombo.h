#pragma once
// A combo box of the sizes a font offers: the 16 standard sizes for a scalable font, the
// font's own point sizes for a bitmap font.
#include <QComboBox>

namespace bytrelle {

class FontSizeCombo : public QComboBox {
    Q_OBJECT
public:
    explicit FontSizeCombo(QWidget* parent = nullptr);

    QString FontName() const { return fontName_; }
    // Refills the list and selects its first (smallest) size.
    void SetFontName(const QString& name);
    // The shown text as an integer; 0 when it is none.
    int FontSize() const;
    void SetFontSize(int size);

private:
    QString fontName_;
};

} // namespace bytrelle
