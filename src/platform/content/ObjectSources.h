#pragma once

#include <string>
#include <unordered_map>

#include "platform/types/JsonContext.h"

namespace tidora {

class SceneObject;

// Where an object built from a content file was authored: the JSON path of its node in that file
// ("$.root.children[1]") and the node itself. Objects a placed template builds below its root
// belong to the placed file and are not listed; the placed root is listed under the placing node.
struct ObjectSource {
    std::string path;
    // Points into the template's document: valid while the template lives.
    const Json* node = nullptr;
};

using ObjectSources = std::unordered_map<const SceneObject*, ObjectSource>;

}  // namespace tidora
