#pragma once
// The about box: the product's title, its version, the rights notice and the maker's links.
#include <QDialog>

class QLabel;

namespace bytrelle {

// The program's version: the build's project version compiled in.
class VersionInfo {
public:
    static QString FileVersion();
};

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    QString VersionText() const;

private:
    QLabel* versionLabel_;
};

} // namespace bytrelle
