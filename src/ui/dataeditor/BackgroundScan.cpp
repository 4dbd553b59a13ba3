#include "ui/dataeditor/BackgroundScan.h"

#include "ui/dataeditor/DataEditorMessages.h"
#include "ui/dataeditor/TaskProgress.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

namespace bytrelle {

namespace {

// How often the waiting thread looks at the scan's progress.
constexpr int kPollMs = 50;

// Shows a busy cursor while it lives.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

bool RunScanInBackground(QWidget* parent, const QString& caption, std::uint64_t from,
                         std::uint64_t end, const Scan& scan) {
    std::atomic<std::uint64_t> reached{from};
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    bool completed = false;
    std::exception_ptr failure;

    QEventLoop loop;
    BusyCursor busy;
    TaskProgress progress(parent, static_cast<std::int64_t>(end), caption, editormsg::kSearchProgressLabel);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (progress.Show(static_cast<std::int64_t>(reached.load(std::memory_order_relaxed))))
            cancel.store(true, std::memory_order_relaxed);
    });
    poll.start(kPollMs);

    std::thread worker([&] {
        try {
            completed = scan([&](std::uint64_t at) {
                reached.store(at, std::memory_order_relaxed);
                return cancel.load(std::memory_order_relaxed);
            });
        } catch (...) {
            failure = std::current_exception();
        }
        done.store(true, std::memory_order_release);
        // Wakes the waiting loop at once rather than at the next poll.
        QMetaObject::invokeMethod(&loop, [] {}, Qt::QueuedConnection);
    });
    while (!done.load(std::memory_order_acquire)) {
        // Until the dialog is up the user's input waits; afterwards the dialog, being modal,
        // takes it alone.
        const auto input = progress.Shown() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
        loop.processEvents(input | QEventLoop::WaitForMoreEvents);
    }
    worker.join();
    poll.stop();
    if (failure)
        std::rethrow_exception(failure);
    return completed && !cancel.load(std::memory_order_relaxed);
}

} // namespace bytrelle
