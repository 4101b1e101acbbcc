#pragma once

namespace tidora {

// Where the banner sits on the screen. The values are authored in the ad configuration, so they
// never change; there is no value 0.
enum class BannerPosition { Top = 1, Bottom = 2 };

}  // namespace tidora
