#include "eng/render/Screenshot.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "SdlBackend.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"

namespace eng {

bool saveScreenshot(const std::string& path) {
    Size frame = Director::getInstance()->getFrameSize();
    sdl::SdlRenderer& r = sdl::sharedRenderer();
    r.setMainSize(static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height)));
    sdl::renderFrame(r);
    SDL_Surface* shot = r.mainFrameSurface();
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    bool ok = shot && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) logf("screenshot \"%s\" cannot be written (%s)", path.c_str(), SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace eng
