#pragma once
// One tile layer of a TMXTiledMap: a grid of tile ids (0 for no tile), row 0 at the top as the
// map editor shows it. It draws its tiles from the map's tilesets.
#include <string>
#include <vector>

#include "eng/render/Texture.h"
#include "eng/scene/Node.h"

namespace eng {

class TMXTiledMap;

class TMXLayer : public Node {
public:
    [[nodiscard]] const std::string& getLayerName() const { return m_layerName; }
    /// Columns and rows.
    [[nodiscard]] const Size& getLayerSize() const { return m_layerSize; }
    /// The tile id at a tile coordinate (column, row from the top), flip bits removed; 0 outside.
    [[nodiscard]] uint32_t getTileGIDAt(const Vec2& tileCoordinate) const;
    /// Where the tile's bottom-left corner lies in the layer's space.
    [[nodiscard]] Vec2 getPositionAt(const Vec2& tileCoordinate) const;

    void draw(Renderer& renderer, const Affine& worldTransform) override;
    [[nodiscard]] const char* getClassName() const override { return "TMXLayer"; }

private:
    friend class TMXTiledMap;
    TMXLayer() = default;

    const TMXTiledMap* m_map = nullptr;
    std::string m_layerName;
    Size m_layerSize;
    std::vector<uint32_t> m_tiles;  // row-major, top row first
    uint8_t m_layerOpacity = 255;
    std::vector<Ptr<Texture>> m_textures;  // one per tileset of the map, loaded on the first draw
};

}  // namespace eng
