#pragma once

#include <string_view>

namespace tidora {

class Application;
class SceneObject;

// Shows one scene or object template asset of the catalogue (by address name or key) in a scene
// of its own, instead of the game: for looking at content while it is authored. When the content
// brings no enabled camera, a camera is added that frames everything drawn, from the front and a
// little above, on the cream background. False (logged) when the asset is no scene or template or
// cannot be read.
bool PreviewContent(Application& application, std::string_view asset);

}  // namespace tidora
