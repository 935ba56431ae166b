#pragma once
// Encodes RGBA pixels as a PNG file image (8 bits per channel, with alpha).
#include <cstdint>
#include <vector>

namespace eng::png {

/// `rgba` holds width * height * 4 bytes, top row first. Empty on a size mismatch.
[[nodiscard]] std::vector<uint8_t> encodeRgba(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace eng::png
