// Tile maps from outside: the input is a TMX map, and after a line "--tsx--" the external tileset
// "set.tsx" it may name. The map is loaded, its tiles looked up and drawn.
#include <cmath>

#include "FuzzSupport.h"
#include "eng/media/TMXTiledMap.h"
#include "eng/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::World& world = fuzz::World::get();
    auto [map, tileset] = fuzz::split(fuzz::text(data, size), "\n--tsx--\n");
    world.write("map.tmx", map);
    world.write("set.tsx", tileset);
    auto tiles = eng::TMXTiledMap::create("map.tmx");
    for (eng::TMXLayer* layer : tiles->getLayers()) {
        const eng::Size& cells = layer->getLayerSize();
        if (cells.width * cells.height > static_cast<float>(eng::TMXTiledMap::kMaxLayerTiles))
            fuzz::broken("a layer beyond the tile limit was loaded");
        for (eng::Vec2 at : {eng::Vec2(0, 0), eng::Vec2(cells.width - 1, cells.height - 1),
                             eng::Vec2(cells.width, 0), eng::Vec2(-1, 2), eng::Vec2(1e30f, 1e30f)}) {
            uint32_t gid = layer->getTileGIDAt(at);
            if (gid != 0 && tiles->tilesetFor(gid)) (void)tiles->tilesetFor(gid)->sourceRect(gid);
            eng::Vec2 place = layer->getPositionAt(at);
            (void)place;
        }
    }
    world.draw(*tiles);
    eng::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
