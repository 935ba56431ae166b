#pragma once
// A picture laid onto a box of a target by any linear map (turned, scaled unevenly, skewed,
// mirrored), computed on the CPU in fixed point: only the pixels of the box whose middle falls on
// the picture are sampled, the rest are cleared. It is what the renderer draws a turned or skewed
// picture from instead of SDL's turned copies and textured triangles, which cost many times more
// a pixel and turn or cover the whole picture whatever part of it shows.
#include <cstdint>

namespace eng::sdl {

/// 32-bit pixels of one layout, row after row, `pitch` pixels from the start of one row to the
/// next.
struct PixelView {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

/// Where each pixel of a box takes its colour from: the middle of the box's pixel (x, y), counted
/// in whole pixels from the box's top left, lies at the picture point
/// (u + x * ux + y * uy, v + x * vx + y * vy), in pixels from the picture's top left corner.
struct PictureMap {
    double u = 0, ux = 1, uy = 0;
    double v = 0, vx = 0, vy = 1;
};

enum class Sampling {
    Nearest,  // the picture pixel the point falls in
    Smooth,   // the four picture pixels nearest the point mixed by its distance to their middles
};

/// A 2 x 3 map from picture points to target points and its inverse: target pixels of the box
/// whose top left corner is (boxX, boxY) mapped back onto the picture. False when the map has no
/// inverse (it squeezes the picture to a line) or is not made of finite numbers.
struct PlaneMap {
    double a = 1, b = 0, c = 0;  // target x = a * u + b * v + c
    double d = 0, e = 1, f = 0;  // target y = d * u + e * v + f
};
[[nodiscard]] bool pictureMapOf(const PlaneMap& pictureToTarget, int boxX, int boxY, PictureMap& out);

/// Lays the picture onto a box of w x h pixels by the map, into `out` (`outPitch` pixels from
/// one row to the next): a pixel whose middle falls on the picture, edges on the top and left
/// included, takes the picture's colour there; every other pixel is cleared to 0 (transparent).
/// Colours are mixed as they are stored (not weighted by their alpha).
void samplePicture(const PixelView& picture, const PictureMap& map, Sampling sampling, int w, int h,
                   uint32_t* out, int outPitch);

}  // namespace eng::sdl
