#pragma once
// Encodes RGBA pixels as a PNG file image (8 bits per channel, with alpha).
#include <cstdint>
#include <functional>
#include <vector>

namespace eng::png {

/// `rgba` holds width * height * 4 bytes, top row first. Empty on a size mismatch.
[[nodiscard]] std::vector<uint8_t> encodeRgba(const std::vector<uint8_t>& rgba, int width, int height);
/// The same from rows handed over one at a time: `row(y, bytes)` fills row y (top first) with
/// width * 4 bytes. Empty when the size is not a picture's.
[[nodiscard]] std::vector<uint8_t> encodeRows(int width, int height,
                                              const std::function<void(int y, uint8_t* rgba)>& row);

}  // namespace eng::png
