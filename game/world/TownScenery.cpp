/*
 * Fills the town map layer with decoration from constant tables: still pictures, looping figures,
 * trees that sway on request, and clouds and cars on endless rounds. The public add methods each
 * turn one group into children of the layer, converting design units with the current ViewScales.
 * The only state kept is the two arrays of tree pointers, which addFountainsTreesAndClouds fills
 * and sway() uses, so the trees must be added before the first sway. The layer owns the figures,
 * and the pointers are good only while it keeps them.
 */
#include "world/TownScenery.h"

#include <span>

#include "core/GameState.h"
#include "core/SkeletonCaches.h"
#include "eng/base/Random.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "services/Effects.h"
#include "services/ViewScales.h"

namespace {

struct Piece {
    const char* picture;
    eng::Vec2 place;  // design units on the map layer
    int z;
};

constexpr std::array kGardenGateAndShop = {
    Piece{"Map_GardenGate.png", {851, 420}, 0},
    Piece{"Map_store1.png", {933, 394}, 1},
};
constexpr std::array kParkingGateAndUmbrellas = {
    Piece{"Map_ParkingGate.png", {429, 107}, 1},
    Piece{"MaP_umbrelas.png", {32, 272}, 0},
    Piece{"MaP_umbrelas.png", {74, 292}, 0},
};
constexpr Piece kChristmasSnow{"Christmas_Map_SnowBack.png", {85, 600}, 0};
constexpr std::array<eng::Vec2, 6> kChristmasTrees = {
    {{0, 666}, {94, 768}, {155, 729}, {113, 691}, {26, 551}, {63, 517}}};
constexpr int kChristmasTreesRaised = 2;  // the last two stand in front of the house
constexpr int kZRaisedTree = 2;
constexpr Piece kChristmasBack{"Christmas_Map_Back.png", {126, 579}, 0};
constexpr std::array kChristmasFront = {
    Piece{"Christmas_Map_Front.png", {126, 579}, 0},
    Piece{"Christmas_Map_Santa.png", {38, 619}, 0},
    Piece{"Christmas_Map_Board.png", {124, 564}, 0},
};

constexpr const char* kAnimation = "animation";
constexpr std::array<eng::Vec2, 2> kBigTrees = {{{323, 253}, {983, 486}}};  // the second mirrored
constexpr std::array<eng::Vec2, 2> kFountains = {{{309, 523}, {617, 515}}};
constexpr float kTreeScale = 0.5f;
constexpr float kFountainScale = 0.6f;

// Trees A are drawn in five bands of ten (the last of seven), trees B in four bands of ten.
constexpr std::array<eng::Vec2, TownScenery::kTreesA> kTreesAPlaces = {{
    {121, 532}, {198, 570}, {262, 570}, {337, 609},  {390, 610}, {696, 254}, {578, 278}, {404, 528},
    {68, 274},  {464, 260}, {672, 528}, {1000, 261}, {620, 529}, {256, 253}, {728, 322}, {663, 335},
    {506, 529}, {975, 462}, {337, 498}, {380, 307},  {926, 648}, {351, 404}, {997, 368}, {938, 572},
    {385, 241}, {655, 289}, {535, 260}, {324, 296},  {968, 676}, {266, 307}, {42, 478},  {679, 435},
    {98, 734},  {196, 286}, {184, 504}, {117, 303},  {878, 584}, {53, 335},  {258, 502}, {857, 709},
    {560, 501}, {313, 251}, {715, 385}, {377, 445},  {49, 403},  {668, 381}, {445, 306},
}};
// Two bands: along the bottom of the map, then along the top.
constexpr std::array<eng::Vec2, TownScenery::kTreesB> kTreesBPlaces = {{
    {175, 196},  {269, 194}, {150, 86},  {247, 85},  {355, 195}, {335, 86},  {447, 194},
    {427, 85},   {640, 195}, {620, 86},  {735, 194}, {715, 85},  {910, 195}, {890, 86},
    {1000, 194}, {980, 85},  {30, 756},  {70, 738},  {110, 756}, {150, 738}, {190, 756},
    {230, 738},  {270, 756}, {310, 738}, {350, 756}, {390, 738}, {430, 756}, {470, 738},
    {510, 756},  {550, 738}, {590, 756}, {630, 738}, {670, 756}, {710, 738}, {750, 756},
    {790, 738},  {830, 756}, {870, 738}, {910, 756}, {950, 738}, {990, 756},
}};
// A ring around the cricket ground, one small tree beside each tree B.
constexpr const char* kSmallTree = "Map_CricketTreeS.png";
constexpr std::array<eng::Vec2, TownScenery::kTreesB> kSmallTreePlaces = {{
    {376, 475}, {395, 475}, {415, 475}, {434, 475}, {454, 475}, {473, 475}, {493, 475},
    {512, 475}, {532, 475}, {551, 475}, {571, 475}, {590, 475}, {610, 475}, {629, 475},
    {647, 475}, {654, 455}, {660, 436}, {666, 418}, {671, 400}, {655, 389}, {639, 377},
    {623, 366}, {607, 355}, {591, 344}, {575, 333}, {558, 322}, {539, 323}, {520, 324},
    {500, 325}, {481, 326}, {461, 328}, {442, 329}, {423, 330}, {409, 343}, {396, 358},
    {383, 372}, {371, 387}, {358, 402}, {341, 421}, {345, 434}, {352, 452},
}};
// Ties the tables to the counts in the header. The last sway band also ends at 47, so a change to
// kTreesA has to reach the header, the table, this check and kSwayBands together.
static_assert(kTreesAPlaces.size() == 47 && kTreesBPlaces.size() == 41 && kSmallTreePlaces.size() == 41);

struct SwayBand {
    int first, last;  // tree numbers, from 1
};
// The bands cover the numbers 1 to 47 without gap or overlap, so a round never draws the same tree
// twice.
constexpr std::array<SwayBand, 5> kSwayBands = {{{1, 10}, {11, 20}, {21, 30}, {31, 40}, {41, 47}}};
// Trees B reuse the draws of the first four bands. Those end at 40, within the 41 trees B; the
// fifth band can give 47, which would run past the end of m_treesB.
constexpr size_t kBandsOfB = 4;

// A piece that drives or drifts along a fixed line for ever.
struct Drive {
    const char* picture;
    eng::Vec2 start;
    int z;
    // Part of the repeated round, so it is waited out before each drive and not just before the
    // first.
    float waitBefore;
    eng::Vec2 to;
    float seconds;
    // Where later rounds begin; it may differ from start, which lets a piece be in view when the
    // map opens and enter from outside afterwards. The time stays the same, so the speed changes:
    // the first car covers 1025 units in 13 s at first (825 to -200), then 1424 (1224 to -200).
    eng::Vec2 restart;
    float waitAfter;
};
constexpr float kWindowWidth = 1024;
constexpr std::array<Drive, 2> kClouds = {{
    {"Map_CloudMove.png", {38, 607}, 2, 0, {1300, 207}, 28, {-300, 716}, 0},
    {"Map_CloudMove.png", {777, 462}, 2, 0, {1500, 12}, 32, {-400, 462}, 0},
}};
// The third car waits 4 s after its restart and 4 s before its next drive, so it stays out of the
// picture for 8 s between rounds.
constexpr std::array<Drive, 3> kCars = {{
    {"Map_MoveCar1.png", {825, 18}, 3, 3, {-200, 18}, 13, {kWindowWidth + 200, 18}, 0},
    {"Map_MoveCar2.png", {429, 47}, 3, 3, {kWindowWidth + 200, 47}, 18, {-200, 47}, 0},
    {"Map_MoveCar5.png", {kWindowWidth + 300, 415}, 10, 4, {-300, 415}, 10, {kWindowWidth + 300, 415}, 4},
}};
constexpr int kZFirstCarAfterAdding = 4;
constexpr const char* kRain = "RainCloud.plist";
constexpr eng::Vec2 kRainPlace{85, 120};  // in the cloud's own space
constexpr int kZRain = -1;

eng::Sprite* addPiece(eng::Node* map, const Piece& p) {
    const ViewScales s = ViewScales::current();
    return createSprite(map, p.picture, s.scaled(p.place), s.sx, s.sy, p.z);
}

void addPieces(eng::Node* map, std::span<const Piece> pieces) {
    for (const Piece& p : pieces) addPiece(map, p);
}

// Places a figure in its setup pose with no animation running, so it stands still until a caller
// sets one. The returned pointer does not own the figure: it stays valid through the map, which
// holds the figure as a child.
eng::SkeletonAnimation* addFigure(eng::Node* map, eng::Ptr<eng::SkeletonAnimation> figure, eng::Vec2 place,
                                  float sx, float sy) {
    figure->setToSetupPose();
    figure->clearTracks();
    figure->setPosition(ViewScales::current().scaled(place));
    figure->setScale(sx, sy);
    map->addChild(figure, 0);
    return figure.get();
}

eng::SkeletonAnimation* addLoopingFigure(eng::Node* map, const char* skeleton, eng::Vec2 place, float sx,
                                         float sy) {
    // One base name serves both files: "Tree_2" loads Tree_2.json and Tree_2.atlas. The skeleton
    // must contain an animation named by kAnimation.
    const std::string name = skeleton;
    eng::SkeletonAnimation* figure = addFigure(
        map, eng::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", 1.0f), place, sx, sy);
    figure->setAnimation(0, kAnimation, true);
    return figure;
}

// Builds one round as wait, drive, jump to the restart point, wait, and repeats it for ever. Waits
// of zero are left out of the sequence, so a cloud's round is just the drive and the jump.
eng::Sprite* addDrive(eng::Node* map, const Drive& d) {
    const ViewScales s = ViewScales::current();
    eng::Sprite* sprite = createSprite(map, d.picture, s.scaled(d.start), s.sx, s.sy, d.z);
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps;
    if (d.waitBefore > 0) steps.push_back(eng::DelayTime::create(d.waitBefore));
    steps.push_back(eng::MoveTo::create(d.seconds, s.scaled(d.to)));
    // An instant jump, hidden from the player because both the end of the drive and the restart
    // point lie outside the picture.
    steps.push_back(eng::Place::create(s.scaled(d.restart)));
    if (d.waitAfter > 0) steps.push_back(eng::DelayTime::create(d.waitAfter));
    sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(steps)));
    return sprite;
}

}  // namespace

void TownScenery::addGardenGateAndShop(eng::Node* map) {
    addPieces(map, kGardenGateAndShop);
}

void TownScenery::addParkingGateUmbrellasAndBigTrees(eng::Node* map) {
    addPieces(map, kParkingGateAndUmbrellas);
    const ViewScales s = ViewScales::current();
    const float scale = s.mean * kTreeScale;
    addLoopingFigure(map, "Tree_2", kBigTrees[0], scale, scale);
    // The negative x scale is what mirrors the second tree.
    addLoopingFigure(map, "Tree_2", kBigTrees[1], -s.sx * kTreeScale, scale);
}

void TownScenery::addChristmasBack(eng::Node* map) {
    addPiece(map, kChristmasSnow);
    const ViewScales s = ViewScales::current();
    for (size_t i = 0; i < kChristmasTrees.size(); ++i) {
        eng::Sprite* tree =
            createSprite(map, "Christmas_Map_Tree.png", s.scaled(kChristmasTrees[i]), s.sx, s.sy, 0);
        // With six trees and two raised, this holds for i = 4 and i = 5. The others share z 0 with
        // the snow and the back of the house, so among those the order of adding decides what
        // covers what.
        if (i + kChristmasTreesRaised >= kChristmasTrees.size()) tree->setLocalZOrder(kZRaisedTree);
    }
    addPiece(map, kChristmasBack);
}

void TownScenery::addChristmasFront(eng::Node* map) {
    addPieces(map, kChristmasFront);
}

void TownScenery::addFountainsTreesAndClouds(eng::Node* map) {
    const ViewScales s = ViewScales::current();
    for (eng::Vec2 place : kFountains)
        addLoopingFigure(map, "Fountane", place, s.sx * kFountainScale, s.sy * kFountainScale);
    addSwayTrees(map);
    addClouds(map);
}

void TownScenery::addSwayTrees(eng::Node* map) {
    // Both caches are filled before the loops, since the figures below are made from them under
    // the same names.
    fillSkeletonCache(TreeSkeleRendererCache, "Tree_1", "Tree_1.json", "Tree_1.atlas");
    fillSkeletonCache(Tree1SkeleRendererCache, "Tree_3", "Tree_3.json", "Tree_3.atlas");
    const ViewScales s = ViewScales::current();
    const float scale = s.mean * kTreeScale;
    for (size_t i = 0; i < m_treesA.size(); ++i)
        m_treesA[i] =
            addFigure(map, figureFromCache(TreeSkeleRendererCache, "Tree_1"), kTreesAPlaces[i], scale, scale);
    for (size_t i = 0; i < m_treesB.size(); ++i) {
        m_treesB[i] = addFigure(map, figureFromCache(Tree1SkeleRendererCache, "Tree_3"), kTreesBPlaces[i],
                                scale, scale);
        // Small trees are matched with trees B by index alone, because both tables have kTreesB
        // places. The first tree B stands at (175, 196), the first small tree at (376, 475).
        createSprite(map, kSmallTree, s.scaled(kSmallTreePlaces[i]), s.sx, s.sy, 0);
    }
}

void TownScenery::addClouds(eng::Node* map) {
    for (const Drive& d : kClouds) {
        eng::Sprite* cloud = addDrive(map, d);
        auto rain = eng::ParticleSystem::create(kRain);
        rain->setPositionType(eng::ParticleSystem::PositionType::RELATIVE);
        rain->setPosition(kRainPlace);
        // As a child of the cloud, the rain follows its drive and its jump back without actions of
        // its own. It also takes on the cloud's scale, which is why kRainPlace is not scaled.
        cloud->addChild(rain, kZRain);
        rain->resetSystem();
    }
}

void TownScenery::addCars(eng::Node* map) {
    for (size_t i = 0; i < kCars.size(); ++i) {
        eng::Sprite* car = addDrive(map, kCars[i]);
        // All three cars come from the same helper with the z of their table row; the first is
        // then lifted from 3 to 4, above the second.
        if (i == 0) car->setLocalZOrder(kZFirstCarAfterAdding);
    }
}

// Draws one tree number per band and sets those trees moving. If the draws are 7, 12, 30, 33 and
// 45, trees A with these five numbers sway, and trees B 7, 12, 30 and 33. The numbers count from
// 1, hence the - 1 at each array access. The tree pointers are null until the trees have been
// added, so calling this earlier would dereference null.
void TownScenery::sway() {
    std::array<int, kSwayBands.size()> drawn{};
    for (size_t i = 0; i < kSwayBands.size(); ++i)
        drawn[i] = eng::Random::uniformInt(kSwayBands[i].first, kSwayBands[i].last);
    // Clearing first drops whatever a tree is still playing, including the second sway queued for
    // a tree B in an earlier call.
    for (int n : drawn) m_treesA[n - 1]->clearTracks();
    for (size_t i = 0; i < kBandsOfB; ++i) m_treesB[drawn[i] - 1]->clearTracks();
    for (int n : drawn) m_treesA[n - 1]->setAnimation(0, kAnimation, false);
    for (size_t i = 0; i < kBandsOfB; ++i) {
        eng::SkeletonAnimation* tree = m_treesB[drawn[i] - 1];
        tree->setAnimation(0, kAnimation, false);
        // Queued on the same track behind the first sway; the delay of 0 makes it start when that
        // one ends.
        tree->addAnimation(0, kAnimation, false, 0);
    }
}
