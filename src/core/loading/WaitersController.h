#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/commands/IWaiter.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/loading/IWaitersController.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {

// Builds, once per run, the sequence of all registered waiters in ascending `Order`.
class WaitersController : public IWaitersController, public IInitializable {
public:
    static constexpr std::string_view AUTO_START_WAITERS_ID = "AutoStartWaiters";

    explicit WaitersController(DependencyContainer& container);

    // With AutoStart the sequence is created here (not executed: the loader does that).
    void Initialize() override;
    std::shared_ptr<AbstractCommand> GetWaitersLoader() override;

    bool AutoStart() const { return m_autoStart; }
    const std::vector<std::shared_ptr<IWaiter>>& Waiters() const { return m_waiters; }

private:
    bool m_autoStart;
    std::vector<std::shared_ptr<IWaiter>> m_waiters;
    std::shared_ptr<MacroCommandsFactory> m_macroCommandsFactory;
    std::shared_ptr<AbstractCommand> m_waitersLoader;
};

}  // namespace tidora
