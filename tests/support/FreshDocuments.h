#pragma once

namespace tidora::test {

// The player's document as a fresh install stores it: level 1 at index 0, no attempts yet (-1),
// sound and haptics on, one coins item of value 0 carrying its class name, and no "Id" member since
// the id is null.
inline constexpr const char* FRESH_USER_DOCUMENT = R"({
  "CurrentTimeBonus": {
    "AddPercentes": 0.0,
    "EndTime": 0
  },
  "IsBonusTimeActive": {
    "Value": false,
    "HasValue": true
  },
  "CurrentLevelNumber": 1,
  "CurrentLevelIndex": {
    "Value": 0,
    "HasValue": true
  },
  "CurrentSubLevel": {
    "Value": 0,
    "HasValue": true
  },
  "AttemptsLevel": -1,
  "AttemptsCount": 0,
  "PlayTime": 0.0,
  "FirstBonusTimeReceived": false,
  "SoundEnabled": true,
  "VibrationEnabled": true,
  "Items": [
    {
      "$type": "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Orvel.Core.Modules",
      "Id": "Coins",
      "Value": 0.0,
      "ReactiveValue": {
        "Value": 0.0,
        "HasValue": true
      },
      "IsEquipable": false
    }
  ],
  "EquippedItems": [],
  "FailsCount": 0
})";

}  // namespace tidora::test
