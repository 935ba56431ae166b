#pragma once
// The view the game draws into: a window or the headless target. It knows its frame size in
// pixels and how the design space is fitted to it.
#include <string>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"

namespace eng {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL };

/// Surface bits asked for before the window exists.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8,
        multisamplingCount = 0;
};

class GLView : public Ref {
public:
    /// A view with the given name; its frame size is set by whoever shows it (window or harness).
    static Ptr<GLView> create(const std::string& viewName);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    [[nodiscard]] static GLContextAttrs getGLContextAttrs();

    [[nodiscard]] const std::string& getViewName() const { return m_name; }
    void setFrameSize(float w, float h);
    [[nodiscard]] Size getFrameSize() const;
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    [[nodiscard]] Size getDesignResolutionSize() const;
    [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return m_policy; }

private:
    explicit GLView(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
    ResolutionPolicy m_policy = ResolutionPolicy::EXACT_FIT;
};

}  // namespace eng
