#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/modules/BaseModule.h"
#include "core/ui/UIPanelData.h"

namespace tidora {

// The outcome of one play of a level: won or failed, restarts left, and one data record per
// result-screen widget. The game-core data model holds the one instance of the run; it is cleared
// at each level start and handed to the result screen as its module arguments.
class SessionArgs : public BaseModule::AbstractArgs {
public:
    bool IsWin = false;
    // Restarts left when the fail state was entered.
    int RestartsCount = 0;

    std::span<const UIPanelDataPtr> WidgetArgs() const { return m_widgetArgs; }

    // The first record that is a T (or derives from T); null when there is none.
    template <typename T>
    std::shared_ptr<T> GetWidgetArgs() const {
        for (const UIPanelDataPtr& record : m_widgetArgs) {
            if (auto typed = std::dynamic_pointer_cast<T>(record)) {
                return typed;
            }
        }
        return nullptr;
    }
    // The first record that is a T, or a new T appended to the list.
    template <typename T>
    std::shared_ptr<T> GetOrCreateWidgetArgs() {
        if (std::shared_ptr<T> found = GetWidgetArgs<T>()) {
            return found;
        }
        auto created = std::make_shared<T>();
        m_widgetArgs.push_back(created);
        return created;
    }
    void AddWidgetArgs(UIPanelDataPtr record) { m_widgetArgs.push_back(std::move(record)); }
    void Clear() {
        IsWin = false;
        RestartsCount = 0;
        m_widgetArgs.clear();
    }

private:
    std::vector<UIPanelDataPtr> m_widgetArgs;
};

}  // namespace tidora
