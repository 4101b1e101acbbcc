/*
 * Gives the type registry the full names, the assembly and the named members of the player's
 * stored classes, in one call that has to run before those types are looked up there.
 */
#include "data/user/UserTypes.h"

#include "data/StorageKeys.h"
#include "data/user/BonusTime.h"
#include "data/user/User.h"
#include "data/user/UserModel.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void RegisterUserTypes(TypeRegistry& registry) {
    constexpr const char* ASSEMBLY = "Orvel.Core.Modules";
    registry.Register<BonusTime>("Modules.Core.Modules.Scripts.Model.User.BonusTime", ASSEMBLY)
        .Field("AddPercentes", &BonusTime::AddPercentes)
        .Field("EndTime", &BonusTime::EndTime);
    // IsBonusTimeActive is registered like the rest, but AfterLoad works it out again from the
    // bonus end time, so an outdated loaded value does not last. The clock, loop and timer are
    // left out because they belong to the running session.
    registry.Register<UserModel>("Modules.Core.Modules.Scripts.Model.User.UserModel", ASSEMBLY)
        .Field("CurrentTimeBonus", &UserModel::CurrentTimeBonus)
        .Field("IsBonusTimeActive", &UserModel::IsBonusTimeActive)
        .Field("CurrentLevelNumber", &UserModel::CurrentLevelNumber)
        .Field("CurrentLevelIndex", &UserModel::CurrentLevelIndex)
        .Field("CurrentSubLevel", &UserModel::CurrentSubLevel)
        .Field("AttemptsLevel", &UserModel::AttemptsLevel)
        .Field("AttemptsCount", &UserModel::AttemptsCount)
        .Field("Id", &UserModel::Id)
        .Field("PlayTime", &UserModel::PlayTime)
        .Field("FirstBonusTimeReceived", &UserModel::FirstBonusTimeReceived)
        .Field("SoundEnabled", &UserModel::SoundEnabled)
        .Field("VibrationEnabled", &UserModel::VibrationEnabled)
        .Field("Items", &UserModel::Items)
        .Field("EquippedItems", &UserModel::EquippedItems)
        .Property("FailsCount", &UserModel::FailsCount);
    // The name is taken from StorageKeys::USER rather than spelled out, which keeps the registered
    // name and the key the same.
    registry.Register<User>(StorageKeys::USER, ASSEMBLY);
}

}  // namespace tidora
