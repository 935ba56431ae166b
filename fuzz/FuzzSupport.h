#pragma once
// What the fuzz targets share: a resource folder of the process's own that inputs are written
// into as files (the readers under test take file names), quiet logging, and drawing a node once
// through the SDL back end's off-screen renderer, as the game would.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace eng {
class Node;
}

namespace fuzz {

class World {
public:
    /// The one world of the process, made on first use.
    static World& get();

    /// Writes `bytes` as the file `name` under the resource folder.
    void write(const std::string& name, std::string_view bytes) const;
    [[nodiscard]] const std::string& root() const { return m_root; }
    /// Draws the node (and its children) into a small off-screen frame of the design space.
    void draw(eng::Node& node) const;

private:
    World();
    std::string m_root;
};

/// The input as text.
[[nodiscard]] std::string_view text(const uint8_t* data, size_t size);
/// The text before the first `separator` line and the text after it (empty when there is none),
/// so one input can hold two files.
[[nodiscard]] std::pair<std::string_view, std::string_view> split(std::string_view input,
                                                                  std::string_view separator);
/// Stops the run as a finding: a reader broke a promise of its contract.
[[noreturn]] void broken(const char* what);

}  // namespace fuzz
