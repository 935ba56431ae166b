#pragma once
// What nodes draw through. The SDL back end implements it; the core only passes it along.
namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;
};

}  // namespace eng
