#pragma once

#include "platform/reactive/Disposable.h"

namespace tidora {

class Application;

// Gives the game scene, each time it loads, its camera and a canvas for what its modules show.
// Every run of the program dresses it alike, windowed or headless: the main camera is the one the
// input's touches are turned into rays with, so touches recorded in a window replay headless the
// same. Until the handle is disposed.
Disposable DressGameSceneOnLoad(Application& application);

}  // namespace tidora
