#include "eng/media/TMXTiledMap.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "eng/base/FileUtils.h"
#include "eng/base/Log.h"
#include "eng/render/Renderer.h"
#include "eng/render/TextureCache.h"

namespace eng {
namespace {

constexpr uint32_t kFlipBits = 0xE0000000u;

std::string folderOf(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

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
    int rc = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || zs.total_out != expected) return std::nullopt;
    return out;
}

std::optional<std::vector<uint32_t>> readTiles(const tinyxml2::XMLElement* data, size_t count) {
    std::vector<uint32_t> tiles;
    const char* encoding = data->Attribute("encoding");
    if (!encoding) {
        for (const auto* t = data->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile"))
            tiles.push_back(t->UnsignedAttribute("gid"));
    } else if (std::strcmp(encoding, "csv") == 0) {
        const char* p = data->GetText() ? data->GetText() : "";
        while (*p) {
            char* end = nullptr;
            unsigned long v = std::strtoul(p, &end, 10);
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
            bytes = inflateData(*bytes, count * 4);
            if (!bytes) return std::nullopt;
        }
        for (size_t i = 0; i + 3 < bytes->size(); i += 4) {
            const uint8_t* b = bytes->data() + i;
            tiles.push_back(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
        }
    } else {
        return std::nullopt;
    }
    if (tiles.size() != count) return std::nullopt;
    for (uint32_t& t : tiles) t &= ~kFlipBits;
    return tiles;
}

bool readTileset(const tinyxml2::XMLElement* e, const std::string& folder, TMXTiledMap::Tileset& ts) {
    ts.tileSize = Size(e->FloatAttribute("tilewidth"), e->FloatAttribute("tileheight"));
    ts.spacing = e->IntAttribute("spacing");
    ts.margin = e->IntAttribute("margin");
    const auto* image = e->FirstChildElement("image");
    if (!image || !image->Attribute("source")) return false;
    ts.image = folder + image->Attribute("source");
    ts.imageSize = Size(image->FloatAttribute("width"), image->FloatAttribute("height"));
    return ts.tileSize.width > 0 && ts.tileSize.height > 0;
}

}  // namespace

int TMXTiledMap::Tileset::columns() const {
    int usable = static_cast<int>(imageSize.width) - 2 * margin + spacing;
    return std::max(1, usable / (static_cast<int>(tileSize.width) + spacing));
}

Rect TMXTiledMap::Tileset::sourceRect(uint32_t gid) const {
    int id = static_cast<int>(gid - firstGid);
    int cols = columns();
    return Rect(static_cast<float>(margin + (id % cols) * (static_cast<int>(tileSize.width) + spacing)),
                static_cast<float>(margin + (id / cols) * (static_cast<int>(tileSize.height) + spacing)),
                tileSize.width, tileSize.height);
}

Ptr<TMXTiledMap> TMXTiledMap::create(const std::string& file) {
    Ptr<TMXTiledMap> map(new TMXTiledMap());
    map->init();
    map->m_file = file;
    std::string name = file;
    FileUtils* files = FileUtils::getInstance();
    if (!name.empty() && name[0] == '/' && !files->isFileExist(name))
        name.erase(0, name.find_first_not_of('/'));
    if (!map->load(name)) map->m_layers.clear();
    return map;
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
    const char* orientation = root->Attribute("orientation");
    m_orientation = orientation && std::strcmp(orientation, "isometric") == 0 ? Orientation::ISOMETRIC
                                                                              : Orientation::ORTHOGONAL;
    m_mapSize = Size(root->FloatAttribute("width"), root->FloatAttribute("height"));
    m_tileSize = Size(root->FloatAttribute("tilewidth"), root->FloatAttribute("tileheight"));
    const std::string folder = folderOf(assetName);

    for (const auto* e = root->FirstChildElement("tileset"); e; e = e->NextSiblingElement("tileset")) {
        Tileset ts;
        ts.firstGid = e->UnsignedAttribute("firstgid", 1);
        bool ok = false;
        if (const char* source = e->Attribute("source")) {
            // An external tileset: its pictures are named from the .tsx file's folder.
            std::string tsxName = folder + source;
            tinyxml2::XMLDocument tsx;
            std::string tsxText = files->getStringFromFile(files->fullPathForFilename(tsxName));
            if (tsx.Parse(tsxText.data(), tsxText.size()) == tinyxml2::XML_SUCCESS &&
                tsx.FirstChildElement("tileset"))
                ok = readTileset(tsx.FirstChildElement("tileset"), folderOf(tsxName), ts);
        } else {
            ok = readTileset(e, folder, ts);
        }
        if (!ok) {
            logf("tile map \"%s\" has an unreadable tileset; its tiles are not drawn", m_file.c_str());
            continue;
        }
        m_tilesets.push_back(ts);
    }
    std::sort(m_tilesets.begin(), m_tilesets.end(),
              [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });

    if (m_orientation == Orientation::ISOMETRIC) {
        float span = m_mapSize.width + m_mapSize.height;
        setContentSize(Size(span * m_tileSize.width / 2, span * m_tileSize.height / 2));
    } else {
        setContentSize(Size(m_mapSize.width * m_tileSize.width, m_mapSize.height * m_tileSize.height));
    }

    int z = 0;
    for (const auto* e = root->FirstChildElement("layer"); e; e = e->NextSiblingElement("layer")) {
        Ptr<TMXLayer> layer(new TMXLayer());
        layer->init();
        layer->m_map = this;
        layer->m_layerName = e->Attribute("name") ? e->Attribute("name") : "";
        layer->m_layerSize =
            Size(e->FloatAttribute("width", m_mapSize.width), e->FloatAttribute("height", m_mapSize.height));
        layer->setVisible(e->IntAttribute("visible", 1) != 0);
        layer->m_layerOpacity =
            static_cast<uint8_t>(std::clamp(e->FloatAttribute("opacity", 1.0f), 0.0f, 1.0f) * 255);
        layer->setContentSize(getContentSize());
        const auto* data = e->FirstChildElement("data");
        size_t count =
            static_cast<size_t>(layer->m_layerSize.width) * static_cast<size_t>(layer->m_layerSize.height);
        auto tiles = data ? readTiles(data, count) : std::nullopt;
        if (!tiles) {
            logf("tile map \"%s\": layer \"%s\" has unreadable data; it is left empty", m_file.c_str(),
                 layer->m_layerName.c_str());
            tiles = std::vector<uint32_t>(count, 0);
        }
        layer->m_tiles = std::move(*tiles);
        addChild(layer, z++);
        m_layers.push_back(layer.get());
    }
    return true;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (TMXLayer* layer : m_layers)
        if (layer->getLayerName() == name) return layer;
    logf("tile map \"%s\" has no layer \"%s\"", m_file.c_str(), name.c_str());
    return nullptr;
}

const TMXTiledMap::Tileset* TMXTiledMap::tilesetFor(uint32_t gid) const {
    const Tileset* found = nullptr;
    for (const Tileset& ts : m_tilesets)
        if (ts.firstGid <= gid) found = &ts;
    return gid == 0 ? nullptr : found;
}

// --- layer -----------------------------------------------------------------------------------

uint32_t TMXLayer::getTileGIDAt(const Vec2& c) const {
    int col = static_cast<int>(c.x), row = static_cast<int>(c.y);
    int w = static_cast<int>(m_layerSize.width), h = static_cast<int>(m_layerSize.height);
    if (c.x < 0 || c.y < 0 || col >= w || row >= h) return 0;
    return m_tiles[static_cast<size_t>(row * w + col)];
}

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
    if (m_textures.size() != tilesets.size()) {
        m_textures.clear();
        for (const auto& ts : tilesets)
            m_textures.emplace_back(
                TextureCache::getInstance()->addImage(ts.image, "tile map " + m_map->getFileName()));
    }
    Renderer::TextureQuad quad;
    quad.colour = {255, 255, 255, static_cast<uint8_t>(m_layerOpacity * getDisplayedOpacity() / 255)};
    int w = static_cast<int>(m_layerSize.width), h = static_cast<int>(m_layerSize.height);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            uint32_t gid = m_tiles[static_cast<size_t>(row * w + col)];
            const TMXTiledMap::Tileset* ts = m_map->tilesetFor(gid);
            if (!ts) continue;
            quad.texture = m_textures[static_cast<size_t>(ts - tilesets.data())].get();
            quad.source = ts->sourceRect(gid);
            quad.size = ts->tileSize;
            Vec2 at = getPositionAt(Vec2(static_cast<float>(col), static_cast<float>(row)));
            renderer.drawTexture(quad, world * Affine{1, 0, 0, 1, at.x, at.y});
        }
    }
}

}  // namespace eng
