/*
 * Prepares the process once, then serves each run from that state. The first World::get() makes a
 * temporary folder, points the engine's file lookups at it, silences the log and installs the SDL
 * back end; later calls return the same object. write() and draw() build on this, while text(),
 * split() and broken() need no World.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "eng/base/FileUtils.h"
#include "eng/base/Log.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Director.h"
#include "eng/scene/Node.h"

namespace fuzz {
namespace {

// A copy of its own, because exit handlers and static destructors run in reverse order: the World
// finishes construction after its atexit call, so it is destroyed before removeRoot runs.
std::string g_removeAtExit;

void removeRoot() {
    std::error_code ec;
    std::filesystem::remove_all(g_removeAtExit, ec);
}

}  // namespace

World& World::get() {
    static World world;
    return world;
}

World::World() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gp-fuzz-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) m_root = std::string(made) + "/";
    g_removeAtExit = m_root;
    std::atexit(removeRoot);
    eng::FileUtils::getInstance()->setResourceRoot(m_root);
    eng::FileUtils::getInstance()->setWritablePath(m_root + "data");
    // Thousands of runs a second: the lines themselves are checked by the tests, not here.
    eng::setLogSink([](const std::string&) {});
    eng::installSdlBackend();
    (void)eng::Director::getInstance();
}

void World::write(const std::string& name, std::string_view bytes) const {
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // reader opens it.
    std::ofstream(m_root + name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void World::draw(eng::Node& node) const {
    eng::Renderer* renderer = eng::getGraphicsBackend()->offscreenRenderer(64, 48);
    if (!renderer) return;
    renderer->beginFrame({1024, 768}, {0, 0, 0, 255});
    node.visit(*renderer, eng::Affine::identity());
    renderer->endFrame();
}

std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Both results are views into `input`, so its bytes must outlive them.
std::pair<std::string_view, std::string_view> split(std::string_view input, std::string_view separator) {
    size_t at = input.find(separator);
    if (at == std::string_view::npos) return {input, {}};
    return {input.substr(0, at), input.substr(at + separator.size())};
}

void broken(const char* what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

}  // namespace fuzz
