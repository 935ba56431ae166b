#pragma once
// A tile map from a TMX file of the Tiled editor: orthogonal or isometric, tile layers with CSV,
// XML or base64 data (plain, zlib or gzip), tilesets inside the map or in .tsx files. The map's
// content size covers all its tiles; layers are its children in file order.
//
// The file is an asset name. A name with a leading '/' that is no existing file is looked up
// under the resource root without the slash. A missing or unreadable file logs one line and
// gives an empty map; a missing layer name logs one line and gives null.
#include <string>
#include <vector>

#include "eng/media/TMXLayer.h"
#include "eng/scene/Node.h"

namespace eng {

class TMXTiledMap : public Node {
public:
    enum class Orientation { ORTHOGONAL, ISOMETRIC };

    struct Tileset {
        uint32_t firstGid = 1;
        Size tileSize;
        int spacing = 0;
        int margin = 0;
        std::string image;  ///< asset name of the picture
        Size imageSize;     ///< pixels, as the file states
        [[nodiscard]] int columns() const;
        /// The tile's part of the picture, in pixels from the top-left.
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
    /// The tileset a tile id belongs to, or null.
    [[nodiscard]] const Tileset* tilesetFor(uint32_t gid) const;
    [[nodiscard]] const std::string& getFileName() const { return m_file; }
    [[nodiscard]] const char* getClassName() const override { return "TMXTiledMap"; }

private:
    TMXTiledMap() = default;
    bool load(const std::string& assetName);

    std::string m_file;
    Orientation m_orientation = Orientation::ORTHOGONAL;
    Size m_mapSize;
    Size m_tileSize;
    std::vector<Tileset> m_tilesets;
    std::vector<TMXLayer*> m_layers;
};

}  // namespace eng
