// Pictures from outside: the input is a picture file. Its header is inspected, then it goes
// through the texture cache and is drawn, which decodes it as the game would.
#include "FuzzSupport.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::World& world = fuzz::World::get();
    eng::PictureHeader header = eng::inspectPicture(data, size, size);
    if (header.fault.empty() &&
        (header.width < 1 || header.height < 1 || header.width > eng::TextureCache::kMaxPictureSide ||
         header.height > eng::TextureCache::kMaxPictureSide))
        fuzz::broken("a picture size beyond the cap was accepted");
    world.write("pic.png", fuzz::text(data, size));
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    eng::Texture* texture = cache->addImage("pic.png", "fuzz");
    eng::Renderer* renderer = eng::getGraphicsBackend()->offscreenRenderer(64, 48);
    if (texture && renderer) {
        renderer->beginFrame({1024, 768}, {0, 0, 0, 255});
        eng::Renderer::TextureQuad quad;
        quad.texture = texture;
        quad.size = texture->getContentSize();
        renderer->drawTexture(quad, eng::Affine::identity());
        renderer->endFrame();
    }
    cache->removeAllTextures();
    return 0;
}
