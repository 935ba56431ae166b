// Tile maps: layers by name, the data encodings, tile places for both orientations, the authored
// map and the failure paths.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <fstream>

#include "eng/base/FileUtils.h"
#include "eng/media/TMXTiledMap.h"
#include "engine/TestSupport.h"

using namespace eng;

namespace {

// Each test here writes small tile map documents into a temporary folder, loads them through
// TMXTiledMap::create and compares the resulting map and the captured log lines with numbers
// worked out by hand. The fixture makes that folder the resource root, so the plain file names
// passed to create resolve inside it, and puts the old root back afterwards because the root is
// shared by the whole process. Captured lines pile up during a test, so loops compare the count
// before and after each load. The last test stands apart: it reads a map from the source tree and
// handles the root itself.
std::string mapText(const char* orientation, const std::string& layers) {
    return std::string(R"(<?xml version="1.0"?><map orientation=")") + orientation +
           R"(" width="3" height="2" tilewidth="32" tileheight="16">
  <tileset firstgid="1" tilewidth="32" tileheight="16" spacing="2" margin="1">
    <image source="tiles.png" width="104" height="36"/>
  </tileset>
  <tileset firstgid="7" source="more.tsx"/>)" +
           layers + "</map>";
}

// gtest builds a new fixture for each test, so the folder and the captured log start empty.
// TearDown runs before the members are destroyed, which means the resource root has left the
// folder by the time the folder is deleted.
class TMXTiledMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldRoot = FileUtils::getInstance()->getResourceRoot();
        FileUtils::getInstance()->setResourceRoot(m_dir.path());
        // mapText refers to more.tsx in its second tileset, so the file has to exist before a map
        // built from it is loaded. Its 64 x 32 picture holds two 32 x 32 tiles, which become ids 7
        // and 8 through the firstgid given in the map.
        std::ofstream(m_dir.file("more.tsx"))
            << R"(<tileset tilewidth="32" tileheight="32"><image source="more.png" width="64" height="32"/></tileset>)";
    }
    void TearDown() override { FileUtils::getInstance()->setResourceRoot(m_oldRoot); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a following create reads it. Writing to the same name again replaces the earlier
    // text.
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
        // A null layer ends the test here, since the lines below dereference it.
        ASSERT_NE(layer, nullptr) << name;
        EXPECT_EQ(layer->getParent(), map.get());
        EXPECT_EQ(layer->getTileGIDAt({0, 0}), 1u) << name;
        EXPECT_EQ(layer->getTileGIDAt({2, 0}), 3u) << name;
        EXPECT_EQ(layer->getTileGIDAt({0, 1}), 0u) << name;
        // The stored value 2147483656 is 0x80000008: the top bit is a flip flag and the rest is 8.
        // The lookup has to return the id without the flag.
        EXPECT_EQ(layer->getTileGIDAt({2, 1}), 8u) << name;
        EXPECT_EQ(layer->getTileGIDAt({3, 0}), 0u) << name;
    }
    // This has to come before the lookup of "Walls", because asking for an unknown layer name
    // writes a line of its own, counted just below.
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
    // Ids 1 to 6 belong to the first tileset: 3 columns by 2 rows fit the 104 x 36 picture, since
    // 1 + 3 * 32 + 2 * 2 = 101 and 1 + 2 * 16 + 2 = 35.
    const auto* first = map->tilesetFor(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->columns(), 3);
    // Id 5 is the fifth tile, so column 1 of row 1: x = 1 + (32 + 2) = 35 and y = 1 + (16 + 2) =
    // 19.
    EXPECT_EQ(first->sourceRect(5), Rect(35, 19, 32, 16));  // margin 1, spacing 2
    EXPECT_EQ(map->tilesetFor(8)->image, "more.png");
    // Id 8 is one past firstgid 7, hence x = 32. The 32 x 32 size comes from the external tileset
    // and not from the map's 32 x 16 tiles.
    EXPECT_EQ(map->tilesetFor(8)->sourceRect(8), Rect(32, 0, 32, 32));
    EXPECT_EQ(map->tilesetFor(0), nullptr);
    // Isometric: the diamond spans (3 + 2) half tiles each way; row 0, column 0 is the top tile.
    EXPECT_EQ(map->getContentSize(), Size(80, 40));
    TMXLayer* layer = map->getLayer("a");
    // Places are measured upwards from the bottom left of the diamond's box. A column step moves
    // half a tile right and down, a row step half a tile left and down: x = 16 * (1 + column -
    // row), y = 8 * (3 - column - row). Column 2, row 1 therefore lands at (32, 0).
    EXPECT_EQ(layer->getPositionAt({0, 0}), Vec2(16, 24));
    EXPECT_EQ(layer->getPositionAt({0, 1}), Vec2(0, 16));
    EXPECT_EQ(layer->getPositionAt({2, 1}), Vec2(32, 0));
}

TEST_F(TMXTiledMapTest, MissingOrBrokenFilesGiveAnEmptyMapAndOneLine) {
    write("broken.tmx", "<map><layer");
    // Two ids for six tiles: the layer itself is well formed, so it stays in the map and only its
    // data is reported. The other cases end with no layers.
    write("bad-data.tmx",
          mapText("orthogonal",
                  R"(<layer name="a" width="3" height="2"><data encoding="csv">1,2</data></layer>)"));
    struct Case {
        const char* file;
        size_t layers;
    };
    for (Case c : {Case{"nothing.tmx", 0}, Case{"broken.tmx", 0}, Case{"", 0}, Case{"bad-data.tmx", 1}}) {
        // The log capture is not emptied between cases, so each case counts from where the last
        // one ended.
        size_t before = m_log.lines().size();
        auto map = TMXTiledMap::create(c.file);
        EXPECT_EQ(map->getLayers().size(), c.layers) << c.file;
        EXPECT_EQ(m_log.lines().size(), before + 1) << c.file;
    }
}

constexpr const char* kMapSize = R"(width="3" height="2" tilewidth="32" tileheight="16")";

// With the defaults the 64 x 16 picture holds two 32 x 16 tiles, ids 1 and 2. Tile attributes and
// picture size are separate arguments so that a case can spoil one and keep the other valid.
std::string tileset(const std::string& attributes = R"(firstgid="1" tilewidth="32" tileheight="16")",
                    const std::string& picture = R"(width="64" height="16")") {
    return "<tileset " + attributes + R"(><image source="t.png" )" + picture + "/></tileset>";
}

// A map of one tileset (two tiles) and the given layers.
std::string badMap(const std::string& layers, const std::string& mapAttributes = kMapSize,
                   const std::string& tilesetText = tileset()) {
    return "<map orientation=\"orthogonal\" " + mapAttributes + ">" + tilesetText + layers + "</map>";
}

// The default ids fill a 3 x 2 layer and stay within the default tileset. The name is fixed to
// "a", which the expected messages quote.
std::string layer(const std::string& attributes, const std::string& csv = "1,2,0,0,1,2") {
    return "<layer name=\"a\" " + attributes + R"(><data encoding="csv">)" + csv + "</data></layer>";
}

// Used to pass limits that depend on the number of layers and not on the size of one.
std::string repeated(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// The expected line may be a mere fragment, as it is searched for within the logged one.
struct BadMap {
    const char* name;
    std::string text;
    const char* line;  ///< what the one log line says
};

// Numbers out of range, sizes that would allocate gigabytes and ids that point nowhere: each map
// loads empty with one line naming the file and the fault. The sanitizer build reads them too, so
// a division by zero, an overflow or a cast out of range fails here.
TEST_F(TMXTiledMapTest, MapsThatBreakALimitLoadEmptyWithOneLine) {
    const std::string ok = layer(R"(width="3" height="2")");
    // Most entries spoil one thing in an otherwise valid map. Limits on sums need their own
    // numbers: 4096 is allowed for a side, but 4096 * 4096 = 16777216 exceeds the layer limit of
    // 1048576. A 1024 x 1024 layer meets that limit exactly, and four of them make 4194304, so the
    // fifth breaks the total. The 300 layers are 0 x 0 so that only their count matters. The id
    // 4026531839 is 0xEFFFFFFF; without its top three bits it is still 268435455, far beyond id 2.
    const BadMap cases[] = {
        {"tile width 0", badMap(ok, R"(width="3" height="2" tilewidth="0" tileheight="16")"),
         "the map's tilewidth \"0\" is not a whole number from 1 to 4096"},
        {"no tile height", badMap(ok, R"(width="3" height="2" tilewidth="32")"),
         "the map's tileheight is missing"},
        {"tileset tile width -3",
         badMap(ok, kMapSize, tileset(R"(firstgid="1" tilewidth="-3" tileheight="16")")),
         "a tileset's tilewidth \"-3\""},
        {"margin leaves no room",
         badMap(ok, kMapSize, tileset(R"(firstgid="1" tilewidth="32" tileheight="16" margin="40")")),
         "margin and spacing leave no room"},
        {"huge spacing",
         badMap(ok, kMapSize, tileset(R"(firstgid="1" tilewidth="32" tileheight="16" spacing="2147483647")")),
         "a tileset's spacing \"2147483647\""},
        {"NaN picture width",
         badMap(ok, kMapSize,
                tileset(R"(firstgid="1" tilewidth="32" tileheight="16")", R"(width="nan" height="16")")),
         "a tileset picture's width \"nan\""},
        {"picture beyond the picture limit",
         badMap(ok, kMapSize,
                tileset(R"(firstgid="1" tilewidth="32" tileheight="16")", R"(width="64" height="50466")")),
         "a tileset picture's height \"50466\""},
        {"first id 0", badMap(ok, kMapSize, tileset(R"(firstgid="0" tilewidth="32" tileheight="16")")),
         "a tileset's firstgid \"0\""},
        {"100000 x 100000 layer", badMap(layer(R"(width="100000" height="100000")")),
         "layer \"a\"'s width \"100000\" is not a whole number from 0 to 4096"},
        {"layer width 1e30", badMap(layer(R"(width="1e30" height="2")")), "layer \"a\"'s width \"1e30\""},
        {"negative layer height", badMap(layer(R"(width="3" height="-2")")), "layer \"a\"'s height \"-2\""},
        {"layer width nan", badMap(layer(R"(width="nan" height="2")")), "layer \"a\"'s width \"nan\""},
        {"fractional layer width", badMap(layer(R"(width="2.5" height="2")")), "layer \"a\"'s width \"2.5\""},
        {"map width inf", badMap(ok, R"(width="inf" height="2" tilewidth="32" tileheight="16")"),
         "the map's width \"inf\""},
        {"4096 x 4096 layer", badMap(layer(R"(width="4096" height="4096")")),
         "layer \"a\" has 4096 x 4096 tiles, more than 1048576"},
        {"five layers of a million tiles", badMap(repeated(layer(R"(width="1024" height="1024")", ""), 5)),
         "its layers have more than 4194304 tiles"},
        {"300 layers", badMap(repeated(layer(R"(width="0" height="0")", ""), 300)),
         "it has more than 256 layers"},
        {"opacity nan", badMap(layer(R"(width="3" height="2" opacity="nan")")),
         "layer \"a\"'s opacity is not a number"},
        {"id beyond the tileset", badMap(layer(R"(width="3" height="2")", "1,2,3,0,0,0")),
         "layer \"a\" has tile id 3, beyond its tilesets"},
        {"id with flip bits beyond the tileset",
         badMap(layer(R"(width="3" height="2")", "1,2,0,0,0,4026531839")), "beyond its tilesets"},
        {"external tileset with tile height 0",
         badMap(ok, kMapSize, R"(<tileset firstgid="1" source="zero.tsx"/>)"),
         "a tileset's tileheight \"0\""},
    };
    // The last case refers to this file, so it must be written before the loop starts.
    write(
        "zero.tsx",
        R"(<tileset tilewidth="32" tileheight="0"><image source="t.png" width="64" height="16"/></tileset>)");
    for (const BadMap& c : cases) {
        SCOPED_TRACE(c.name);
        write("bad.tmx", c.text);
        size_t before = m_log.lines().size();
        auto map = TMXTiledMap::create("bad.tmx");
        // Nothing read before the fault may remain: even a valid tileset or an earlier good layer
        // is dropped.
        EXPECT_TRUE(map->getLayers().empty());
        EXPECT_TRUE(map->getChildren().empty());
        EXPECT_TRUE(map->getTilesets().empty());
        EXPECT_EQ(map->getContentSize(), Size());
        // This has to be an ASSERT, because the next line takes the last log line and would be
        // invalid on an empty list.
        ASSERT_EQ(m_log.lines().size(), before + 1);
        const std::string& line = m_log.lines().back();
        EXPECT_NE(line.find("tile map \"bad.tmx\" cannot be used: "), std::string::npos) << line;
        EXPECT_NE(line.find(c.line), std::string::npos) << line;
        EXPECT_EQ(map->tilesetFor(1), nullptr);
    }
}

TEST_F(TMXTiledMapTest, DataThatWouldInflatePastItsLayerIsRefusedWithoutGrowing) {
    // 16 MB of zeros in 16 KB of zlib: a 3 x 2 layer takes only its 24 bytes and gives up.
    std::vector<uint8_t> zeros(16u << 20, 0);
    // zlib uses packedSize both ways: it goes in as the room available, here the worst case, and
    // comes out as the bytes written. The resize below cuts off the unused tail so that it is not
    // encoded as data.
    uLongf packedSize = compressBound(static_cast<uLong>(zeros.size()));
    std::vector<uint8_t> packed(packedSize);
    ASSERT_EQ(compress2(packed.data(), &packedSize, zeros.data(), static_cast<uLong>(zeros.size()), 9), Z_OK);
    packed.resize(packedSize);
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Base64 encoding: three bytes form a 24-bit number that is cut into four 6-bit digits. A
    // short last group counts its missing bytes as zero and marks them with '=', so the single
    // byte 0x4D gives "TQ==".
    for (size_t i = 0; i < packed.size(); i += 3) {
        uint32_t v = packed[i] << 16;
        if (i + 1 < packed.size()) v |= packed[i + 1] << 8;
        if (i + 2 < packed.size()) v |= packed[i + 2];
        text += kDigits[(v >> 18) & 63];
        text += kDigits[(v >> 12) & 63];
        text += i + 1 < packed.size() ? kDigits[(v >> 6) & 63] : '=';
        text += i + 2 < packed.size() ? kDigits[v & 63] : '=';
    }
    // The layer is written out by hand because the layer helper produces only csv data.
    write("bomb.tmx",
          badMap(R"(<layer name="a" width="3" height="2"><data encoding="base64" compression="zlib">)" +
                 text + "</data></layer>"));
    auto map = TMXTiledMap::create("bomb.tmx");
    ASSERT_EQ(map->getLayers().size(), 1u);
    EXPECT_EQ(map->getLayer("a")->getTileGIDAt({0, 0}), 0u);
    ASSERT_EQ(m_log.lines().size(), 1u);
    // The packed content is all zeros, so an id of 0 would be read either way; this line is what
    // shows that the data was refused.
    EXPECT_NE(m_log.lines()[0].find("layer \"a\" has unreadable data"), std::string::npos);
}

TEST_F(TMXTiledMapTest, TileLookupsOutsideTheLayerGiveNoTile) {
    write("small.tmx", badMap(layer(R"(width="3" height="2")")));
    auto map = TMXTiledMap::create("small.tmx");
    TMXLayer* a = map->getLayer("a");
    ASSERT_NE(a, nullptr);
    const float nan = std::nanf("");
    // The first three places lie just past an edge. 1e30 does not fit an int, so converting it
    // before the range check would be undefined, and NaN compares false with everything, so a
    // check written as "below 0 or past the end" would let it through.
    for (Vec2 at :
         {Vec2(-1, 0), Vec2(3, 0), Vec2(0, 2), Vec2(1e30f, 0), Vec2(0, -1e30f), Vec2(nan, 0), Vec2(0, nan)})
        EXPECT_EQ(a->getTileGIDAt(at), 0u) << at.x << "," << at.y;
    EXPECT_EQ(a->getTileGIDAt({1, 0}), 2u);
    // Ids past a tileset's last tile belong to no tileset and have no picture part.
    const auto& tileset = map->getTilesets().at(0);
    EXPECT_EQ(tileset.tileCount(), 2u);
    // The tileset covers ids 1 and 2, so 3 is the first id past it.
    EXPECT_EQ(tileset.sourceRect(3), Rect());
    EXPECT_EQ(map->tilesetFor(0xFFFFFFFFu), nullptr);
    // Lookups that find no tile are silent, unlike a lookup of an unknown layer name.
    EXPECT_TRUE(m_log.lines().empty());
}

// This test does without the fixture because it needs the source tree's assets as its root and not
// a temporary folder.
TEST(AuthoredMap, TheMazeMapHasItsCollisionLayer) {
    gptest::LogCapture log;
    FileUtils* files = FileUtils::getInstance();
    const std::string oldRoot = files->getResourceRoot();
    files->setResourceRoot(std::string(GP_SOURCE_DIR) + "/assets/maps");
    auto map = TMXTiledMap::create("/Resources/isometric-with-border.tmx");
    // The root is restored straight after the load, before an ASSERT can leave the test early and
    // pass the changed root on to later tests.
    files->setResourceRoot(oldRoot);
    EXPECT_EQ(map->getMapOrientation(), TMXTiledMap::Orientation::ISOMETRIC);
    TMXLayer* collisions = map->getLayer("Collisions");
    ASSERT_NE(collisions, nullptr);
    EXPECT_NE(collisions->getTileGIDAt({0, 0}), 0u);
    EXPECT_EQ(collisions->getTileGIDAt({5, 5}), 0u);
    // The picture's path is given from the resource root, with the map's folder in front and no
    // leading slash, although the map was requested with one.
    EXPECT_EQ(map->getTilesets().at(0).image, "Resources/iso-tiles.png");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
