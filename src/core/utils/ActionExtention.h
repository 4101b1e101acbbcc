#pragma once

#include <functional>
#include <utility>

namespace tidora {

// Calls optional callbacks without a check at every call site.
class ActionExtention {
public:
    // Calls `action` with `args` when it is set; does nothing otherwise.
    template <typename... Params, typename... Args>
    static void SafeInvoke(const std::function<void(Params...)>& action, Args&&... args) {
        if (action) {
            action(std::forward<Args>(args)...);
        }
    }
};

}  // namespace tidora
