/*
 * A view whose frame and design sizes live in the director, so setting or reading them here goes
 * straight through to it.
 */
#include "eng/scene/GLView.h"

#include "eng/scene/Director.h"

namespace eng {
namespace {
// Shared by the whole process, so the attributes can be set before a view exists.
GLContextAttrs g_attrs;
}

Ptr<GLView> GLView::create(const std::string& viewName) {
    return Ptr<GLView>(new GLView(viewName));
}
void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_attrs = attrs;
}
GLContextAttrs GLView::getGLContextAttrs() {
    return g_attrs;
}

// The director keeps the sizes so the view and the director never disagree.
void GLView::setFrameSize(float w, float h) {
    Director::getInstance()->setFrameSize(w, h);
}
Size GLView::getFrameSize() const {
    return Director::getInstance()->getFrameSize();
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    // The policy stays here; the director receives only the width and height.
    m_policy = policy;
    Director::getInstance()->setDesignResolutionSize(w, h);
}

Size GLView::getDesignResolutionSize() const {
    return Director::getInstance()->getWinSize();
}

}  // namespace eng
