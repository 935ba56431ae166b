#include "eng/render/Screenshot.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "../src/render/PngWriter.h"
#include "SdlBackend.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"

namespace eng {
namespace {

// The frame as RGBA bytes, top row first; empty when it cannot be converted.
std::vector<uint8_t> rgbaOf(SDL_Surface* frame) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    std::vector<uint8_t> out(row * static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, row);
    SDL_FreeSurface(rgba);
    return out;
}

// Writes the whole file image to `path`, every write and the close checked, so a full disk is a
// failure and not a picture cut short. A regular file that could not be written whole is removed
// rather than left empty. Opened without waiting, so a pipe that nobody reads fails instead of
// hanging the run. False with errno set on failure.
bool writeWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return false;
    struct stat st;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    int flags = ::fcntl(fd, F_GETFL);
    bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok && regular) ::unlink(path.c_str());
    errno = err;
    return ok;
}

}  // namespace

bool saveScreenshot(const std::string& path) {
    Size frame = Director::getInstance()->getFrameSize();
    sdl::SdlRenderer& r = sdl::sharedRenderer();
    r.setMainSize(static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height)));
    sdl::renderFrame(r);
    SDL_Surface* shot = r.mainFrameSurface();
    std::vector<uint8_t> png;
    if (shot) {
        png = png::encodeRgba(rgbaOf(shot), shot->w, shot->h);
        SDL_FreeSurface(shot);
    }
    if (png.empty()) {
        logf("screenshot \"%s\" cannot be written (the frame could not be read: %s)", path.c_str(),
             SDL_GetError());
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!writeWhole(path, png)) {
        logf("screenshot \"%s\" cannot be written (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace eng
