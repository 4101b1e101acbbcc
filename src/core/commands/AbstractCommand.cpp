#include "core/commands/AbstractCommand.h"

#include "core/commands/TypeName.h"
#include "platform/log/Log.h"

namespace tidora {

Disposable AbstractCommand::SubscribeCompleted(CompletedListener listener) {
    return m_completed.Subscribe(std::move(listener));
}

std::string AbstractCommand::ToString() const {
    return ReadableTypeName(typeid(*this));
}

void AbstractCommand::OnCompleted(bool result) {
    if (m_isCompleted) {
        Log::WarningFormat("Command {0} reported its completion again; the later report is ignored.",
                           ToString());
        return;
    }
    m_isCompleted = true;
    // A listener may drop the last owner of this command; it must live until all are told.
    const std::shared_ptr<AbstractCommand> keepAlive = weak_from_this().lock();
    m_completed.Raise(*this, result);
    // Nobody hears from this command again; listeners often hold the command (or what owns it),
    // and dropping them breaks those cycles.
    m_completed.Clear();
}

}  // namespace tidora
