#pragma once
// The modal input box: a caption, a prompt and one line of text preset with value.
#include <QString>

class QWidget;

namespace bytrelle {

// True when confirmed with OK; value then holds the entry.
bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value);

} // namespace bytrelle
