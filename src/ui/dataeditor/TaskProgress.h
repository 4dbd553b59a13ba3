#pragma once
// Progress of a long task of the data editor (decoding, generating, searching): after about
// half a second a modal dialog shows the data offset reached, with a Cancel button; Cancel asks
// the task to stop. A decoding that is cancelled ends as on an evaluation error ("Evaluation
// cancelled") and keeps what it decoded; a search that is cancelled changes nothing.
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include "passes/Evaluator.h"

#include <cstdint>

class QWidget;

namespace bytrelle {

class TaskProgress {
public:
    static constexpr int kDelayMs = 500;

    // dataSize 0 when the size is not known (sample generation). The dialog's caption is the
    // command's, its label the text with the offset for %1.
    TaskProgress(QWidget* parent, std::int64_t dataSize, QString caption = QStringLiteral("Apply Script"),
                 QString label = {});
    ~TaskProgress();
    TaskProgress(const TaskProgress&) = delete;
    TaskProgress& operator=(const TaskProgress&) = delete;

    // The evaluator's progress hook: shows the position reached; true to cancel.
    Evaluator::ProgressHook Hook();

    // For a task on this thread: shows the position, lets the window answer, and returns true
    // when the user cancelled.
    bool Report(std::int64_t position);
    // For a task on another thread, whose waiting loop calls it now and then: shows the
    // position (the dialog once the delay is over) and returns true when the user cancelled.
    bool Show(std::int64_t position);
    bool Shown() const { return dialog_ != nullptr; }
    QProgressDialog* Dialog() const { return dialog_; }

private:
    QWidget* parent_;
    std::int64_t dataSize_;
    QString caption_;
    QString label_;
    QElapsedTimer clock_;
    QPointer<QProgressDialog> dialog_;
    bool cancelled_ = false;
};

} // namespace bytrelle
