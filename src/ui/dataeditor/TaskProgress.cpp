/*
 * Shows a task's position in a dialog that is made late, and keeps the user's cancel. Show creates
 * and updates the dialog; Report calls Show and also runs the event loop, for tasks that block
 * this thread. Once cancelled_ is set, both return true at once.
 */
#include "ui/dataeditor/TaskProgress.h"

#include "ui/dataeditor/DataEditorMessages.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

namespace bytrelle {

namespace {

// Progress bars count in int: scale large data down.
int Scaled(std::int64_t value, std::int64_t size) {
    // Multiplies before dividing to keep the fraction: 50 of 200 gives 2500 of 10000.
    return size <= 0 ? 0 : static_cast<int>(value * 10000 / size);
}

} // namespace

TaskProgress::TaskProgress(QWidget* parent, std::int64_t dataSize, QString caption, QString label)
    : parent_(parent), dataSize_(dataSize), caption_(std::move(caption)),
      label_(label.isEmpty() ? QString(editormsg::kProgressLabel) : std::move(label)) {
    clock_.start();
}

// The parent may have deleted the dialog already; the QPointer is then null and the delete does
// nothing.
TaskProgress::~TaskProgress() { delete dialog_.data(); }

Evaluator::ProgressHook TaskProgress::Hook() {
    return [this](const EvaluationProgress& reached) { return Report(reached.position); };
}

bool TaskProgress::Report(std::int64_t position) {
    if (cancelled_)
        return true;
    if (!Show(position) && dialog_ != nullptr) {
        QCoreApplication::processEvents();
        // The dialog can be destroyed while events are processed, so the pointer is tested again;
        // a vanished dialog counts as a cancel.
        cancelled_ = dialog_ == nullptr || dialog_->wasCanceled();
    }
    return cancelled_;
}

bool TaskProgress::Show(std::int64_t position) {
    if (cancelled_)
        return true;
    if (dialog_ == nullptr) {
        if (clock_.elapsed() < kDelayMs)
            return false;
        dialog_ = new QProgressDialog(parent_);
        dialog_->setWindowTitle(caption_);
        dialog_->setCancelButtonText("Cancel");
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        // With an unknown size the range is 0 to 0, which Qt shows as a busy bar without a
        // percentage.
        dialog_->setRange(0, dataSize_ > 0 ? 10000 : 0);
        dialog_->show();
    }
    dialog_->setLabelText(label_.arg(position));
    if (dataSize_ > 0)
        dialog_->setValue(Scaled(std::min(position, dataSize_), dataSize_));
    cancelled_ = dialog_->wasCanceled();
    return cancelled_;
}

} // namespace bytrelle
