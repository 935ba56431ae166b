/*
 * Turns a TMX file into a map node with one child node per tile layer, and draws those layers.
 * Loading goes in stages: map numbers, tilesets, layer sizes, tile ids, then nodes. A Checker
 * passed through the stages keeps the first fault, and a fault there makes the whole map empty,
 * while an unreadable tileset or layer costs just its own tiles. When drawn, a layer asks its map
 * which tileset holds each id, so the map's sorted tileset list and the layer's texture list must
 * stay in step.
 */
#include "eng/media/TMXTiledMap.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "eng/base/FileUtils.h"
#include "eng/base/Log.h"
#include "eng/render/Renderer.h"
#include "eng/render/TextureCache.h"

namespace eng {
namespace {

// The top three bits of a tile id carry its flip flags in TMX; the lower 29 are the id itself.
constexpr uint32_t kFlipBits = 0xE0000000u;

// Keeps the closing slash, so a file name can be appended directly: "maps/a.tmx" gives "maps/",
// and "a.tmx" gives an empty string.
std::string folderOf(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// Gathers six bits per character and puts out a byte whenever eight are waiting. "AQAA" gives the
// bytes 1, 0, 0. Bits left over at the end are dropped, and a character outside the alphabet fails
// the whole text.
std::optional<std::vector<uint8_t>> decodeBase64(const char* text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '=' || std::isspace(static_cast<unsigned char>(*p))) continue;
        int v = value(*p);
        if (v < 0) return std::nullopt;
        // Old bits run off the top of the 32; that does no harm, as fewer than eight of them are
        // still waiting here.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>((bits >> count) & 0xFF));
        }
    }
    return out;
}

/// zlib or gzip data of a known size.
std::optional<std::vector<uint8_t>> inflateData(const std::vector<uint8_t>& in, size_t expected) {
    std::vector<uint8_t> out(expected);
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;  // +32: zlib or gzip header
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // One call must finish the stream. If it holds more than `expected` bytes, the output fills up
    // and the result is not Z_STREAM_END; if it holds fewer, total_out gives it away.
    int rc = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || zs.total_out != expected) return std::nullopt;
    return out;
}

/// Tile ids of one layer's data; null when the data is unreadable or holds another count.
std::optional<std::vector<uint32_t>> readTiles(const tinyxml2::XMLElement* data, size_t count) {
    std::vector<uint32_t> tiles;
    const char* encoding = data->Attribute("encoding");
    // The loops stop one past the count: that is already wrong, and a huge file costs no more.
    if (!encoding) {
        for (const auto* t = data->FirstChildElement("tile"); t && tiles.size() <= count;
             t = t->NextSiblingElement("tile"))
            tiles.push_back(t->UnsignedAttribute("gid"));
    } else if (std::strcmp(encoding, "csv") == 0) {
        const char* p = data->GetText() ? data->GetText() : "";
        while (*p && tiles.size() <= count) {
            char* end = nullptr;
            unsigned long v = std::strtoul(p, &end, 10);
            // Nothing was read, so this is a comma or other separator; stepping over it keeps the
            // loop moving.
            if (end == p) {
                ++p;
                continue;
            }
            tiles.push_back(static_cast<uint32_t>(v));
            p = end;
        }
    } else if (std::strcmp(encoding, "base64") == 0) {
        auto bytes = decodeBase64(data->GetText() ? data->GetText() : "");
        if (!bytes) return std::nullopt;
        const char* compression = data->Attribute("compression");
        if (compression) {
            if (std::strcmp(compression, "zlib") != 0 && std::strcmp(compression, "gzip") != 0)
                return std::nullopt;
            // Inflated into exactly the checked size: a stream that would grow beyond it fails.
            bytes = inflateData(*bytes, count * 4);
            if (!bytes) return std::nullopt;
        }
        // Holds for uncompressed data too: four bytes per tile, so a 10 x 10 layer needs exactly
        // 400.
        if (bytes->size() != count * 4) return std::nullopt;
        for (size_t i = 0; i + 3 < bytes->size(); i += 4) {
            const uint8_t* b = bytes->data() + i;
            // Ids are stored low byte first: 5, 1, 0, 0 is 5 + 256 = 261. The last byte is widened
            // before its shift, which could otherwise reach the sign bit of an int.
            tiles.push_back(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
        }
    } else {
        return std::nullopt;
    }
    if (tiles.size() != count) return std::nullopt;
    // Leaves the plain id, so 0x80000005 becomes 5. Tilesets are looked up by this id, and a
    // flipped tile is drawn unflipped.
    for (uint32_t& t : tiles) t &= ~kFlipBits;
    return tiles;
}

/// Reads numbers that must be whole and within limits; the first that is not is remembered as the
/// map's fault, in words for the log line.
class Checker {
public:
    /// The attribute as a whole number from lo to hi, or `fallback` when it is absent.
    int whole(const tinyxml2::XMLElement* e, const char* attribute, int fallback, int lo, int hi,
              const std::string& what) {
        const char* text = e->Attribute(attribute);
        if (!text) {
            // A fallback outside lo..hi marks the attribute as required, as with a tile width that
            // has fallback 0 and lowest value 1.
            if (fallback < lo || fallback > hi) fail(what + " " + attribute + " is missing");
            return fallback;
        }
        // Read as a double so that a fraction or a huge number is seen and refused before the cast
        // to int: "16.0" passes as 16, "16.5" does not.
        double v = 0;
        if (e->QueryDoubleAttribute(attribute, &v) != tinyxml2::XML_SUCCESS || !std::isfinite(v) ||
            v != std::floor(v) || v < lo || v > hi) {
            fail(what + " " + attribute + " \"" + text + "\" is not a whole number from " +
                 std::to_string(lo) + " to " + std::to_string(hi));
            // After a fault the caller still gets a number within range, so its arithmetic can go
            // on until it asks ok().
            return fallback < lo || fallback > hi ? lo : fallback;
        }
        return static_cast<int>(v);
    }
    void fail(const std::string& problem) {
        // Later faults are dropped, since they may just follow from the first.
        if (m_problem.empty()) m_problem = problem;
    }
    [[nodiscard]] bool ok() const { return m_problem.empty(); }
    [[nodiscard]] const std::string& problem() const { return m_problem; }

private:
    std::string m_problem;
};

// The largest id that fits below the flip bits, 0x1FFFFFFF.
constexpr int kMaxFirstGid = static_cast<int>(~kFlipBits);

/// False when the tileset cannot be read at all (no picture); numbers out of range go to `check`.
bool readTileset(const tinyxml2::XMLElement* e, const std::string& folder, TMXTiledMap::Tileset& ts,
                 Checker& check) {
    const std::string what = "a tileset's";
    ts.tileSize =
        Size(static_cast<float>(check.whole(e, "tilewidth", 0, 1, TMXTiledMap::kMaxTileSide, what)),
             static_cast<float>(check.whole(e, "tileheight", 0, 1, TMXTiledMap::kMaxTileSide, what)));
    // Spacing and margin may be absent and are then 0; the tile size above may not.
    ts.spacing = check.whole(e, "spacing", 0, 0, TMXTiledMap::kMaxTileSide, what);
    ts.margin = check.whole(e, "margin", 0, 0, TMXTiledMap::kMaxTileSide, what);
    // Without a picture of its own the tileset is given up, but the map is not: no fault goes to
    // `check` for this.
    const auto* image = e->FirstChildElement("image");
    if (!image || !image->Attribute("source")) return false;
    ts.image = folder + image->Attribute("source");
    constexpr int kSide = TextureCache::kMaxPictureSide;
    ts.imageSize = Size(static_cast<float>(check.whole(image, "width", 0, 1, kSide, "a tileset picture's")),
                        static_cast<float>(check.whole(image, "height", 0, 1, kSide, "a tileset picture's")));
    // Asked last, because the count is worked out from all the numbers read above.
    if (check.ok() && ts.tileCount() == 0)
        check.fail("a tileset's margin and spacing leave no room for a tile in its picture");
    return true;
}

// Takes the last tileset that starts at or below the id, which needs the list in rising firstGid
// order. With tilesets starting at 1 and 101, id 50 falls to the first. The closing holds() test
// turns away an id that the chosen tileset does not have. Id 0 finds nothing, as tilesets read
// from a map start at 1 or higher.
const TMXTiledMap::Tileset* findTileset(const std::vector<TMXTiledMap::Tileset>& sorted, uint32_t gid) {
    const TMXTiledMap::Tileset* found = nullptr;
    for (const auto& ts : sorted)
        if (ts.firstGid <= gid) found = &ts;
    return found && found->holds(gid) ? found : nullptr;
}

/// The tilesets in id order; false when one could not be read (its tiles are then not drawn).
bool readTilesets(const tinyxml2::XMLElement* root, const std::string& folder, const std::string& file,
                  Checker& check, std::vector<TMXTiledMap::Tileset>& out) {
    FileUtils* files = FileUtils::getInstance();
    bool everyOneRead = true;
    for (const auto* e = root->FirstChildElement("tileset"); e && check.ok();
         e = e->NextSiblingElement("tileset")) {
        if (out.size() == TMXTiledMap::kMaxTilesets) {
            check.fail("it has more than " + std::to_string(TMXTiledMap::kMaxTilesets) + " tilesets");
            break;
        }
        TMXTiledMap::Tileset ts;
        // The first id comes from the map's own element even for an external tileset, as the same
        // .tsx may start at another id in another map.
        ts.firstGid = static_cast<uint32_t>(check.whole(e, "firstgid", 1, 1, kMaxFirstGid, "a tileset's"));
        bool ok = false;
        if (const char* source = e->Attribute("source")) {
            // An external tileset: its pictures are named from the .tsx file's folder.
            std::string tsxName = folder + source;
            tinyxml2::XMLDocument tsx;
            std::string tsxText = files->getStringFromFile(files->fullPathForFilename(tsxName));
            if (tsx.Parse(tsxText.data(), tsxText.size()) == tinyxml2::XML_SUCCESS &&
                tsx.FirstChildElement("tileset"))
                ok = readTileset(tsx.FirstChildElement("tileset"), folderOf(tsxName), ts, check);
        } else {
            ok = readTileset(e, folder, ts, check);
        }
        // An unreadable tileset is skipped and the others are still read; a number out of range
        // ends the loop through check.ok() instead.
        if (!ok) {
            logf("tile map \"%s\" has an unreadable tileset; its tiles are not drawn", file.c_str());
            everyOneRead = false;
            continue;
        }
        out.push_back(ts);
    }
    // findTileset relies on this order, and the file need not list its tilesets that way.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.firstGid < b.firstGid; });
    return everyOneRead;
}

// What is known of a layer before its node exists. `element` points into the parsed document,
// which must outlive it; `tiles` stays empty until load() fills it.
struct LayerData {
    const tinyxml2::XMLElement* element = nullptr;
    std::string name;
    int width = 0, height = 0;
    bool visible = true;
    uint8_t opacity = 255;
    std::vector<uint32_t> tiles;
};

/// Each layer's size and looks, checked together before any tile data is read.
std::vector<LayerData> measureLayers(const tinyxml2::XMLElement* root, int mapWidth, int mapHeight,
                                     Checker& check) {
    std::vector<LayerData> layers;
    size_t allTiles = 0;
    for (const auto* e = root->FirstChildElement("layer"); e && check.ok();
         e = e->NextSiblingElement("layer")) {
        if (layers.size() == TMXTiledMap::kMaxLayers) {
            check.fail("it has more than " + std::to_string(TMXTiledMap::kMaxLayers) + " layers");
            break;
        }
        LayerData layer;
        layer.element = e;
        layer.name = e->Attribute("name") ? e->Attribute("name") : "";
        const std::string what = "layer \"" + layer.name + "\"'s";
        // A layer without its own size takes the map's.
        layer.width = check.whole(e, "width", mapWidth, 0, TMXTiledMap::kMaxLayerSide, what);
        layer.height = check.whole(e, "height", mapHeight, 0, TMXTiledMap::kMaxLayerSide, what);
        // Multiplied as size_t, since two sides that are each within their limit could together be
        // too much for an int.
        const size_t count = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        if (check.ok() && count > TMXTiledMap::kMaxLayerTiles)
            check.fail("layer \"" + layer.name + "\" has " + std::to_string(layer.width) + " x " +
                       std::to_string(layer.height) + " tiles, more than " +
                       std::to_string(TMXTiledMap::kMaxLayerTiles));
        allTiles += count;
        // A running total over the layers, so that many layers, each within its own limit, cannot
        // add up to too much memory.
        if (check.ok() && allTiles > TMXTiledMap::kMaxMapTiles)
            check.fail("its layers have more than " + std::to_string(TMXTiledMap::kMaxMapTiles) + " tiles");
        float opacity = e->FloatAttribute("opacity", 1.0f);
        if (check.ok() && !std::isfinite(opacity)) check.fail(what + " opacity is not a number");
        layer.visible = e->IntAttribute("visible", 1) != 0;
        // The fraction is cut off, so 0.5 gives 127. An opacity that is not finite is kept from
        // the cast, whose result would be undefined.
        layer.opacity =
            std::isfinite(opacity) ? static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255) : 0;
        layers.push_back(std::move(layer));
    }
    return layers;
}

}  // namespace

namespace {
/// Whole pixels of a side, 0 for anything negative, huge or NaN (a hand-made Tileset may hold it).
int64_t pixels(float side) {
    // NaN fails both comparisons and so also gives 0.
    return side >= 0 && side <= 1e6f ? static_cast<int64_t>(side) : 0;
}
// How many tiles fit along one side of the picture. Both columns() and rows() come from here, and
// it gives 0 when nothing fits.
int64_t fitting(float pictureSide, float tileSide, int margin, int spacing) {
    // There is no spacing after the last tile, so one is added to make every tile take a full
    // step. For a side of 70 with tiles of 16, margin 1 and spacing 2, usable is 70 and the step
    // 18, so 3 tiles fit.
    int64_t usable = pixels(pictureSide) - 2 * int64_t{margin} + spacing;
    int64_t step = pixels(tileSide) + spacing;
    // Testing the step first avoids a division by zero; the cap keeps the result well within an
    // int.
    return step > 0 && usable > 0 ? std::min<int64_t>(usable / step, 1 << 20) : 0;
}
}  // namespace

int TMXTiledMap::Tileset::columns() const {
    return static_cast<int>(fitting(imageSize.width, tileSize.width, margin, spacing));
}

int TMXTiledMap::Tileset::rows() const {
    return static_cast<int>(fitting(imageSize.height, tileSize.height, margin, spacing));
}

uint32_t TMXTiledMap::Tileset::tileCount() const {
    // Two capped sides can multiply to 2^40, so the product is made in 64 bits and then held to
    // the id range.
    return static_cast<uint32_t>(std::min<int64_t>(int64_t{columns()} * rows(), kMaxFirstGid));
}

Rect TMXTiledMap::Tileset::sourceRect(uint32_t gid) const {
    if (!holds(gid)) return {};
    int64_t id = gid - firstGid;
    int64_t cols = columns();
    // Ids run along a row, then down to the next. With 3 columns, margin 1 and a step of 18, the
    // fifth tile has id 4, column 1 and row 1, so it starts at 19, 19.
    return Rect(static_cast<float>(margin + (id % cols) * (pixels(tileSize.width) + spacing)),
                static_cast<float>(margin + (id / cols) * (pixels(tileSize.height) + spacing)),
                tileSize.width, tileSize.height);
}

// Gives a map even when loading fails; that map is then empty. m_file keeps the name as it was
// passed in, for the log lines.
Ptr<TMXTiledMap> TMXTiledMap::create(const std::string& file) {
    Ptr<TMXTiledMap> map(new TMXTiledMap());
    map->init();
    map->m_file = file;
    std::string name = file;
    FileUtils* files = FileUtils::getInstance();
    // A name with a leading slash that is no existing file is taken as a resource name:
    // "/maps/a.tmx" becomes "maps/a.tmx". A name of slashes alone becomes empty, which load()
    // reports as missing.
    if (!name.empty() && name[0] == '/' && !files->isFileExist(name))
        name.erase(0, name.find_first_not_of('/'));
    if (!map->load(name)) map->clearContent();
    return map;
}

// load() writes sizes and tilesets into the map before its last check, so a failed load has to be
// emptied. m_layers points at the child nodes, so the two are cleared together.
void TMXTiledMap::clearContent() {
    removeAllChildren();
    m_layers.clear();
    m_tilesets.clear();
    m_mapSize = Size();
    m_tileSize = Size();
    setContentSize(Size());
}

bool TMXTiledMap::load(const std::string& assetName) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = assetName.empty() ? std::string() : files->fullPathForFilename(assetName);
    if (path.empty()) {
        logf("tile map \"%s\" is missing from the resources; an empty map is used", m_file.c_str());
        return false;
    }
    std::string text = files->getStringFromFile(path);
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = nullptr;
    if (doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) root = doc.FirstChildElement("map");
    if (!root) {
        logf("tile map \"%s\" is not a TMX map; an empty map is used", m_file.c_str());
        return false;
    }
    // Everything is read and checked before a node is made, so a fault leaves nothing half-built.
    Checker check;
    const char* orientation = root->Attribute("orientation");
    // Any orientation other than "isometric", or none, is laid out as orthogonal.
    m_orientation = orientation && std::strcmp(orientation, "isometric") == 0 ? Orientation::ISOMETRIC
                                                                              : Orientation::ORTHOGONAL;
    // A missing map size counts as 0, whereas the tile size below is required.
    const int mapWidth = check.whole(root, "width", 0, 0, kMaxLayerSide, "the map's");
    const int mapHeight = check.whole(root, "height", 0, 0, kMaxLayerSide, "the map's");
    m_mapSize = Size(static_cast<float>(mapWidth), static_cast<float>(mapHeight));
    m_tileSize = Size(static_cast<float>(check.whole(root, "tilewidth", 0, 1, kMaxTileSide, "the map's")),
                      static_cast<float>(check.whole(root, "tileheight", 0, 1, kMaxTileSide, "the map's")));
    // Taken from the asset name and not the resolved path, because tileset files are looked up
    // among the resources again.
    const std::string folder = folderOf(assetName);

    // Read straight into m_tilesets, since tilesetFor() searches that list when the layers' ids
    // are checked below.
    const bool everyTilesetRead = readTilesets(root, folder, m_file, check, m_tilesets);
    std::vector<LayerData> layers = measureLayers(root, mapWidth, mapHeight, check);
    for (LayerData& layer : layers) {
        if (!check.ok()) break;
        const size_t count = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        const auto* data = layer.element->FirstChildElement("data");
        auto tiles = data ? readTiles(data, count) : std::nullopt;
        if (!tiles) {
            logf("tile map \"%s\": layer \"%s\" has unreadable data; it is left empty", m_file.c_str(),
                 layer.name.c_str());
            // Zeros keep the list at width x height entries, which draw() counts on when it
            // indexes it.
            tiles = std::vector<uint32_t>(count, 0);
        }
        // An unreadable tileset was reported already; its ids are simply not drawn.
        for (uint32_t gid : *tiles) {
            // Id 0 is an empty cell. Once a tileset is missing, an unknown id may belong to it, so
            // unknown ids are no longer a fault.
            if (gid == 0 || !everyTilesetRead || tilesetFor(gid)) continue;
            check.fail("layer \"" + layer.name + "\" has tile id " + std::to_string(gid) +
                       ", beyond its tilesets");
            break;
        }
        layer.tiles = std::move(*tiles);
    }
    if (!check.ok()) {
        logf("tile map \"%s\" cannot be used: %s; an empty map is used", m_file.c_str(),
             check.problem().c_str());
        return false;
    }

    if (m_orientation == Orientation::ISOMETRIC) {
        // Each step along either axis moves half a tile across and half a tile down. A 10 x 10 map
        // of 64 x 32 tiles spans 20 halves each way: 640 x 320.
        float span = m_mapSize.width + m_mapSize.height;
        setContentSize(Size(span * m_tileSize.width / 2, span * m_tileSize.height / 2));
    } else {
        setContentSize(Size(m_mapSize.width * m_tileSize.width, m_mapSize.height * m_tileSize.height));
    }
    // Layers get rising z in file order.
    int z = 0;
    for (LayerData& data : layers) {
        Ptr<TMXLayer> layer(new TMXLayer());
        layer->init();
        layer->m_map = this;
        layer->m_layerName = std::move(data.name);
        layer->m_layerSize = Size(static_cast<float>(data.width), static_cast<float>(data.height));
        layer->setVisible(data.visible);
        layer->m_layerOpacity = data.opacity;
        layer->setContentSize(getContentSize());
        layer->m_tiles = std::move(data.tiles);
        addChild(layer, z++);
        m_layers.push_back(layer.get());
    }
    return true;
}

// The first of several layers with the same name is returned; a miss is logged on each call.
TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (TMXLayer* layer : m_layers)
        if (layer->getLayerName() == name) return layer;
    logf("tile map \"%s\" has no layer \"%s\"", m_file.c_str(), name.c_str());
    return nullptr;
}

const TMXTiledMap::Tileset* TMXTiledMap::tilesetFor(uint32_t gid) const {
    return findTileset(m_tilesets, gid);
}

// --- layer -----------------------------------------------------------------------------------

uint32_t TMXLayer::getTileGIDAt(const Vec2& c) const {
    // Compared as floats first: a coordinate far outside (or NaN) is never cast.
    if (!(c.x >= 0 && c.y >= 0 && c.x < m_layerSize.width && c.y < m_layerSize.height)) return 0;
    // Fractions are cut off: (2.7, 1.2) in a layer 10 wide is column 2, row 1, index 12.
    size_t col = static_cast<size_t>(c.x), row = static_cast<size_t>(c.y);
    size_t index = row * static_cast<size_t>(m_layerSize.width) + col;
    return index < m_tiles.size() ? m_tiles[index] : 0;
}

// Turns a column and row into a place within the map. Rows count down from the top while y grows
// upward, so y is reversed: in an orthogonal map 10 rows high with tiles 32 high, row 0 is at 288
// and row 9 at 0. In a 10 x 10 isometric map of 64 x 32 tiles, (0, 0) is at (288, 288), the top
// corner, and (9, 9) at (288, 0), the bottom one.
Vec2 TMXLayer::getPositionAt(const Vec2& c) const {
    if (!m_map) return {};
    const Size& tile = m_map->getTileSize();
    const Size& map = m_map->getMapSize();
    if (m_map->getMapOrientation() == TMXTiledMap::Orientation::ISOMETRIC)
        return {tile.width / 2 * (map.height + c.x - c.y - 1),
                tile.height / 2 * (map.width + map.height - c.x - c.y - 2)};
    return {c.x * tile.width, (map.height - 1 - c.y) * tile.height};
}

void TMXLayer::draw(Renderer& renderer, const Affine& world) {
    if (!m_map) return;
    const auto& tilesets = m_map->getTilesets();
    // Pictures are fetched at the first draw, one per tileset in the same order, and again if the
    // number of tilesets changes.
    if (m_textures.size() != tilesets.size()) {
        m_textures.clear();
        for (const auto& ts : tilesets)
            m_textures.emplace_back(
                TextureCache::getInstance()->addImage(ts.image, "tile map " + m_map->getFileName()));
    }
    Renderer::TextureQuad quad;
    // The layer's own opacity scales the displayed one: 127 with 128 gives 63.
    quad.colour = {255, 255, 255, static_cast<uint8_t>(m_layerOpacity * getDisplayedOpacity() / 255)};
    int w = static_cast<int>(m_layerSize.width), h = static_cast<int>(m_layerSize.height);
    // Row by row, then by column, so in an isometric map a tile is drawn after the one straight
    // above it and covers any overlap.
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            // Not checked against the list's size: load() gives each layer exactly w x h ids.
            uint32_t gid = m_tiles[static_cast<size_t>(row * w + col)];
            const TMXTiledMap::Tileset* ts = m_map->tilesetFor(gid);
            // Empty cells and the ids of unread tilesets end here.
            if (!ts) continue;
            // `ts` points into `tilesets`, so its distance from the start is also its index in
            // m_textures.
            quad.texture = m_textures[static_cast<size_t>(ts - tilesets.data())].get();
            quad.source = ts->sourceRect(gid);
            quad.size = ts->tileSize;
            Vec2 at = getPositionAt(Vec2(static_cast<float>(col), static_cast<float>(row)));
            // The tile is shifted within the layer first, and the layer's own transform then
            // applies to the result.
            renderer.drawTexture(quad, world * Affine{1, 0, 0, 1, at.x, at.y});
        }
    }
}

}  // namespace eng
