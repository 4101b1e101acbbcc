#pragma once

namespace tidora {

// The base of data assets that configure a level object living in the game scene: the level
// loader hands such an asset to the level when it shows it. It has no members of its own.
class LevelConfig {
public:
    virtual ~LevelConfig() = default;
};

}  // namespace tidora
