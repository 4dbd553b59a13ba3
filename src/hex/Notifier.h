#pragma once
// A list of handlers to call when something happens, each removable by the id that adding
// it returned. Ids are unique across all notifiers, so one id space serves several lists.
#include <atomic>
#include <functional>
#include <utility>
#include <vector>

namespace bytrelle {

class Notifier {
public:
    using Handler = std::function<void()>;

    int Add(Handler handler) {
        const int id = ++lastId;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    // Calls every handler; a copy of the list is walked, so handlers may add or remove.
    void Notify() const {
        const auto handlers = handlers_;
        for (const auto& entry : handlers)
            entry.second();
    }

private:
    static inline std::atomic<int> lastId{0};
    std::vector<std::pair<int, Handler>> handlers_;
};

} // namespace bytrelle
