#pragma once
// Progress of a long evaluation: after about half a second a modal dialog shows the data
// offset reached, with a Cancel button; Cancel asks the evaluator to stop (it then ends as on
// an evaluation error, "Evaluation cancelled", and keeps what it decoded).
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

#include <cstdint>
#include <functional>


class QWidget;

namespace bytrelle {

class EvaluationProgress {
public:
    static constexpr int kDelayMs = 500;

    // dataSize 0 when the size is not known (sample generation).
    EvaluationProgress(QWidget* parent, std::int64_t dataSize);
    ~EvaluationProgress();
    EvaluationProgress(const EvaluationProgress&) = delete;
    EvaluationProgress& operator=(const EvaluationProgress&) = delete;

    // The evaluator's progress hook: true to cancel.
    std::function<bool(std::int64_t)> Hook();

    // Called with each position; true when the user cancelled.
    bool Report(std::int64_t position);
    bool Shown() const { return dialog_ != nullptr; }
    QProgressDialog* Dialog() const { return dialog_; }

private:
    QWidget* parent_;
    std::int64_t dataSize_;
    QElapsedTimer clock_;
    QPointer<QProgressDialog> dialog_;
    bool cancelled_ = false;
};

} // namespace bytrelle
