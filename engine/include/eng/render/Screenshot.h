#pragma once
// Pictures of the running game, for the `screenshot FILE` script command and for tests.
#include <string>

namespace eng {

/// Draws the running scene at the director's frame size and writes it as a PNG to `path`
/// (a missing folder is created). False, with one log line, when it cannot be written.
bool saveScreenshot(const std::string& path);

}  // namespace eng
