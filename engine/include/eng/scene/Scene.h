#pragma once
// The root of what is on screen: a node the size of the design space.
#include "eng/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Ptr<Scene> create();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Scene"; }

protected:
    Scene();
};

}  // namespace eng
