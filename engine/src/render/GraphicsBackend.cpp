/*
 * Owns the program's one graphics backend; installing another destroys the previous one, and the
 * getter returns null while none is set.
 */
#include "eng/render/GraphicsBackend.h"

namespace eng {
namespace {
std::unique_ptr<GraphicsBackend>& installed() {
    static std::unique_ptr<GraphicsBackend> backend;
    return backend;
}
}  // namespace

void setGraphicsBackend(std::unique_ptr<GraphicsBackend> backend) {
    installed() = std::move(backend);
}

GraphicsBackend* getGraphicsBackend() {
    return installed().get();
}

}  // namespace eng
