// Tile maps: layers by name, the data encodings, tile places for both orientations, the authored
// map and the failure paths.
#include <gtest/gtest.h>

#include <fstream>

#include "eng/base/FileUtils.h"
#include "eng/media/TMXTiledMap.h"
#include "engine/TestSupport.h"

using namespace eng;

namespace {

std::string mapText(const char* orientation, const std::string& layers) {
    return std::string(R"(<?xml version="1.0"?><map orientation=")") + orientation +
           R"(" width="3" height="2" tilewidth="32" tileheight="16">
  <tileset firstgid="1" tilewidth="32" tileheight="16" spacing="2" margin="1">
    <image source="tiles.png" width="104" height="36"/>
  </tileset>
  <tileset firstgid="7" source="more.tsx"/>)" +
           layers + "</map>";
}

class TMXTiledMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldRoot = FileUtils::getInstance()->getResourceRoot();
        FileUtils::getInstance()->setResourceRoot(m_dir.path());
        std::ofstream(m_dir.file("more.tsx"))
            << R"(<tileset tilewidth="32" tileheight="32"><image source="more.png" width="64" height="32"/></tileset>)";
    }
    void TearDown() override { FileUtils::getInstance()->setResourceRoot(m_oldRoot); }

    void write(const std::string& name, const std::string& text) { std::ofstream(m_dir.file(name)) << text; }

    gptest::TempDir m_dir;
    gptest::LogCapture m_log;
    std::string m_oldRoot;
};

TEST_F(TMXTiledMapTest, LayersInEveryEncodingAreFoundByName) {
    // gids 1 2 3 / 0 7 8 (with a flip bit on the 8); the base64 forms were made with the same rows.
    const std::string layers =
        R"(<layer name="csv" width="3" height="2"><data encoding="csv">1,2,3,
0,7,2147483656</data></layer>
<layer name="xml" width="3" height="2"><data><tile gid="1"/><tile gid="2"/><tile gid="3"/><tile gid="0"/><tile gid="7"/><tile gid="2147483656"/></data></layer>
<layer name="plain" width="3" height="2"><data encoding="base64">AQAAAAIAAAADAAAAAAAAAAcAAAAIAACA</data></layer>
<layer name="zlib" width="3" height="2"><data encoding="base64" compression="zlib">eJxjZGBgYAJiZgYIYAdiDgaGBgABYACW</data></layer>
<layer name="gzip" width="3" height="2"><data encoding="base64" compression="gzip">H4sIAAAAAAACA2NkYGBgAmJmBghgB2IOBoYGAK/PK+MYAAAA</data></layer>)";
    write("level.tmx", mapText("orthogonal", layers));
    auto map = TMXTiledMap::create("level.tmx");
    EXPECT_EQ(map->getMapSize(), Size(3, 2));
    EXPECT_EQ(map->getTileSize(), Size(32, 16));
    EXPECT_EQ(map->getContentSize(), Size(96, 32));
    ASSERT_EQ(map->getLayers().size(), 5u);
    for (const char* name : {"csv", "xml", "plain", "zlib", "gzip"}) {
        TMXLayer* layer = map->getLayer(name);
        ASSERT_NE(layer, nullptr) << name;
        EXPECT_EQ(layer->getParent(), map.get());
        EXPECT_EQ(layer->getTileGIDAt({0, 0}), 1u) << name;
        EXPECT_EQ(layer->getTileGIDAt({2, 0}), 3u) << name;
        EXPECT_EQ(layer->getTileGIDAt({0, 1}), 0u) << name;
        EXPECT_EQ(layer->getTileGIDAt({2, 1}), 8u) << name;
        EXPECT_EQ(layer->getTileGIDAt({3, 0}), 0u) << name;
    }
    EXPECT_TRUE(m_log.lines().empty());
    EXPECT_EQ(map->getLayer("Walls"), nullptr);
    EXPECT_EQ(m_log.lines().size(), 1u);
}

TEST_F(TMXTiledMapTest, TilesetsAndPlaces) {
    write("iso.tmx",
          mapText("isometric",
                  R"(<layer name="a" width="3" height="2"><data encoding="csv">1,2,3,4,5,6</data></layer>)"));
    auto map = TMXTiledMap::create("iso.tmx");
    ASSERT_EQ(map->getTilesets().size(), 2u);
    const auto* first = map->tilesetFor(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->columns(), 3);
    EXPECT_EQ(first->sourceRect(5), Rect(35, 19, 32, 16));  // margin 1, spacing 2
    EXPECT_EQ(map->tilesetFor(8)->image, "more.png");
    EXPECT_EQ(map->tilesetFor(8)->sourceRect(8), Rect(32, 0, 32, 32));
    EXPECT_EQ(map->tilesetFor(0), nullptr);
    // Isometric: the diamond spans (3 + 2) half tiles each way; row 0, column 0 is the top tile.
    EXPECT_EQ(map->getContentSize(), Size(80, 40));
    TMXLayer* layer = map->getLayer("a");
    EXPECT_EQ(layer->getPositionAt({0, 0}), Vec2(16, 24));
    EXPECT_EQ(layer->getPositionAt({0, 1}), Vec2(0, 16));
    EXPECT_EQ(layer->getPositionAt({2, 1}), Vec2(32, 0));
}

TEST_F(TMXTiledMapTest, MissingOrBrokenFilesGiveAnEmptyMapAndOneLine) {
    write("broken.tmx", "<map><layer");
    write("bad-data.tmx",
          mapText("orthogonal",
                  R"(<layer name="a" width="3" height="2"><data encoding="csv">1,2</data></layer>)"));
    struct Case {
        const char* file;
        size_t layers;
    };
    for (Case c : {Case{"nothing.tmx", 0}, Case{"broken.tmx", 0}, Case{"", 0}, Case{"bad-data.tmx", 1}}) {
        size_t before = m_log.lines().size();
        auto map = TMXTiledMap::create(c.file);
        EXPECT_EQ(map->getLayers().size(), c.layers) << c.file;
        EXPECT_EQ(m_log.lines().size(), before + 1) << c.file;
    }
}

TEST(AuthoredMap, TheMazeMapHasItsCollisionLayer) {
    gptest::LogCapture log;
    FileUtils* files = FileUtils::getInstance();
    const std::string oldRoot = files->getResourceRoot();
    files->setResourceRoot(std::string(GP_SOURCE_DIR) + "/assets/maps");
    auto map = TMXTiledMap::create("/Resources/isometric-with-border.tmx");
    files->setResourceRoot(oldRoot);
    EXPECT_EQ(map->getMapOrientation(), TMXTiledMap::Orientation::ISOMETRIC);
    TMXLayer* collisions = map->getLayer("Collisions");
    ASSERT_NE(collisions, nullptr);
    EXPECT_NE(collisions->getTileGIDAt({0, 0}), 0u);
    EXPECT_EQ(collisions->getTileGIDAt({5, 5}), 0u);
    EXPECT_EQ(map->getTilesets().at(0).image, "Resources/iso-tiles.png");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
