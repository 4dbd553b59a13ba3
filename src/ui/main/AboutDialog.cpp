/*
 * Builds the about box once, in the constructor: the labels, lines and button go into one vertical
 * layout from top to bottom, and the version label is kept so that its text can be read back
 * later.
 */
#include "ui/main/AboutDialog.h"

#include "version.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bytrelle {

// BYTRELLE_VERSION must expand to a string literal, since QStringLiteral joins it to a prefix at
// compile time.
QString VersionInfo::FileVersion() { return QStringLiteral(BYTRELLE_VERSION); }

// CustomizeWindowHint drops the default title bar hints, so only the title and the close button
// are asked for.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("About..."));
    setFont(QFont(QStringLiteral("Tahoma")));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Corvane Bytrelle"), this);
    title->setObjectName(QStringLiteral("title"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    title->setFont(titleFont);
    layout->addWidget(title);
    const auto line = [this](const QString& name) {
        auto* frame = new QFrame(this);
        frame->setObjectName(name);
        frame->setFrameShape(QFrame::HLine);
        frame->setFrameShadow(QFrame::Sunken);
        return frame;
    };
    layout->addWidget(line(QStringLiteral("bvlLine")));
    versionLabel_ = new QLabel(QStringLiteral("Version:%1").arg(VersionInfo::FileVersion()), this);
    versionLabel_->setObjectName(QStringLiteral("version"));
    layout->addWidget(versionLabel_);
    layout->addWidget(new QLabel(QStringLiteral("Copyright (C) 2026 Corvane. All rights reserved."), this));
    // Both values go in through one arg call, so a percent sign in the address is not taken for a
    // placeholder.
    const auto link = [this](const QString& name, const QString& href, const QString& text) {
        auto* label = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color: blue\">%2</a>").arg(href, text), this);
        label->setObjectName(name);
        label->setOpenExternalLinks(true);
        return label;
    };
    layout->addWidget(link(QStringLiteral("JvLabel1"), QStringLiteral("https://www.corvane.example/bytrelle"),
                           QStringLiteral("www.corvane.example/bytrelle")));
    layout->addWidget(link(QStringLiteral("emailLink"), QStringLiteral("mailto:bytrelle@corvane.example"),
                           QStringLiteral("bytrelle@corvane.example")));
    layout->addWidget(line(QStringLiteral("bvlBottom")));
    auto* buttons = new QDialogButtonBox(this);
    // AcceptRole is what makes a click reach the accepted signal, and through it QDialog::accept.
    auto* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Comes last, because the size hint counts only the widgets already in the layout.
    setFixedSize(sizeHint());
}

// Returns the label's full text, prefix included: version 1.2 gives "Version:1.2".
QString AboutDialog::VersionText() const { return versionLabel_->text(); }

} // namespace bytrelle
