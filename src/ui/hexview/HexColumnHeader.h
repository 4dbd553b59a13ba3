#pragma once
// The line above the hex view's rows that names each column: the offset of the byte within
// its row, "00" to "0F" over the hex pane and "0" to "F" over the character pane. It scrolls
// sideways with the rows.
#include "hex/HexLayout.h"

#include <QWidget>

namespace bytrelle {

class HexColumnHeader : public QWidget {
    Q_OBJECT
public:
    explicit HexColumnHeader(QWidget* parent = nullptr);

    // The column positions and the sideways scroll, as the rows are drawn.
    void SetLayout(const HexLayout& layout, int scrolled);
    // The caption of a column in the hex pane ("0A") and in the character pane ("A").
    static QString HexCaption(int column);
    static QString CharCaption(int column);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HexLayout layout_;
    int scrolled_ = 0;
};

} // namespace bytrelle
