#pragma once
// A list of handlers to call when something happens, each removable by the id that adding
// it returned. Ids are unique across all notifiers, so one id space serves several lists.
// A notifier of Args... hands them to every handler (Notifier: none).
#include <atomic>
#include <functional>
#include <utility>
#include <vector>

namespace bytrelle {

namespace detail {
inline std::atomic<int> lastHandlerId{0};
} // namespace detail

template <typename... Args>
class BasicNotifier {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        const int id = ++detail::lastHandlerId;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    // Whether a handler with this id was here (and is gone now).
    bool Remove(int id) {
        return std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; }) > 0;
    }
    // Calls every handler; a copy of the list is walked, so handlers may add or remove.
    void Notify(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& entry : handlers)
            entry.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
};

using Notifier = BasicNotifier<>;

} // namespace bytrelle
