#pragma once
// The process's SDL graphics back end: the one renderer every frame, screenshot and render
// texture draws with, and the fonts labels use. Internal to eng_sdl.
#include "SdlRenderer.h"

namespace eng::sdl {

/// The shared renderer (the back end is installed if it was not).
SdlRenderer& sharedRenderer();
/// One whole frame of the running scene into the renderer's main target.
void renderFrame(SdlRenderer& renderer);

}  // namespace eng::sdl
