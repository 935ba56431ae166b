#pragma once
// A tile map from a TMX file of the Tiled editor: orthogonal or isometric, tile layers with CSV,
// XML or base64 data (plain, zlib or gzip), tilesets inside the map or in .tsx files. The map's
// content size covers all its tiles; layers are its children in file order.
//
// The file is an asset name. A name with a leading '/' that is no existing file is looked up
// under the resource root without the slash. A missing or unreadable file logs one line and
// gives an empty map; a missing layer name logs one line and gives null.
//
// Every number is checked before it is used: tile sides of 1 to kMaxTileSide pixels, layers of
// at most kMaxLayerSide tiles a side and kMaxLayerTiles tiles (kMaxMapTiles over all layers),
// tileset pictures within the texture cache's largest side, and tile ids that fall inside a
// tileset. A map that breaks a limit logs one line naming the file and the fault, and loads empty
// (no layers, no tilesets, size 0). An unreadable tileset or layer data only loses its own tiles.
#include <string>
#include <vector>

#include "eng/media/TMXLayer.h"
#include "eng/scene/Node.h"

namespace eng {

class TMXTiledMap : public Node {
public:
    enum class Orientation { ORTHOGONAL, ISOMETRIC };

    static constexpr int kMaxTileSide = 4096;
    static constexpr int kMaxLayerSide = 4096;
    static constexpr size_t kMaxLayerTiles = size_t{1} << 20;
    static constexpr size_t kMaxMapTiles = size_t{1} << 22;
    static constexpr size_t kMaxLayers = 256;
    static constexpr size_t kMaxTilesets = 256;

    struct Tileset {
        uint32_t firstGid = 1;
        Size tileSize;
        int spacing = 0;
        int margin = 0;
        std::string image;  ///< asset name of the picture
        Size imageSize;     ///< pixels, as the file states
        [[nodiscard]] int columns() const;
        [[nodiscard]] int rows() const;
        /// How many tiles the picture holds: ids firstGid to firstGid + tileCount() - 1.
        [[nodiscard]] uint32_t tileCount() const;
        [[nodiscard]] bool holds(uint32_t gid) const {
            return gid >= firstGid && gid - firstGid < tileCount();
        }
        /// The tile's part of the picture, in pixels from the top-left; empty for an id it does not hold.
        [[nodiscard]] Rect sourceRect(uint32_t gid) const;
    };

    static Ptr<TMXTiledMap> create(const std::string& file);

    [[nodiscard]] TMXLayer* getLayer(const std::string& name) const;
    [[nodiscard]] const std::vector<TMXLayer*>& getLayers() const { return m_layers; }
    /// Columns and rows.
    [[nodiscard]] const Size& getMapSize() const { return m_mapSize; }
    [[nodiscard]] const Size& getTileSize() const { return m_tileSize; }
    [[nodiscard]] Orientation getMapOrientation() const { return m_orientation; }
    [[nodiscard]] const std::vector<Tileset>& getTilesets() const { return m_tilesets; }
    /// The tileset that holds a tile id, or null.
    [[nodiscard]] const Tileset* tilesetFor(uint32_t gid) const;
    [[nodiscard]] const std::string& getFileName() const { return m_file; }
    [[nodiscard]] const char* getClassName() const override { return "TMXTiledMap"; }

private:
    TMXTiledMap() = default;
    bool load(const std::string& assetName);
    void clearContent();

    std::string m_file;
    Orientation m_orientation = Orientation::ORTHOGONAL;
    Size m_mapSize;
    Size m_tileSize;
    std::vector<Tileset> m_tilesets;
    std::vector<TMXLayer*> m_layers;
};

}  // namespace eng
