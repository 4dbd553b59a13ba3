#include "cli/StopSignals.h"

#include <atomic>

namespace bytrelle::cli {
namespace {

// A signal handler may only touch a lock-free atomic.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void RequestStop(int) { stopRequested.store(true, std::memory_order_relaxed); }

} // namespace

// A signal the process was started to ignore (as a shell starts a background job for SIGINT)
// stays ignored. SA_RESTART: a read or write under way goes on rather than failing with EINTR.
StopSignals::StopSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &previous_[i]);
        if (previous_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

bool StopSignals::Requested() { return stopRequested.load(std::memory_order_relaxed); }

} // namespace bytrelle::cli
