/*
 * Fills the beach map's pan layer with pictures and skeleton figures and starts their motions.
 * Three public builders do the work, and the last one passes on to the private ones for trees,
 * level props, toys and food. Land pieces go through standOnLand, which scales and places them for
 * the current view, then rock or hopForEver sets them moving; sea and sky pieces use plain pan
 * coordinates. Each builder leaves raw pointers in the struct's fields while the pan holds the
 * nodes, so those pointers are good only as long as the nodes stay on the pan. The builders are
 * meant to run once, because the tree lists are appended to.
 */
#include "world/BeachMapScenery.h"

#include <string>
#include <utility>

#include "eng/base/Random.h"
#include "services/BeachScenery.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;

constexpr Vec2 kFoot{0.5f, 0};
// Land pieces share this z, so among them the one added later is drawn on top. A few props are
// raised to 11 or 12 by literal numbers in buildLevelProps, so raising this value would cancel
// their lead.
constexpr int kLandZ = 10;

// --- sea and sky -----------------------------------------------------------------------------
constexpr Vec2 kWaterAt{-379, 0};
constexpr float kWaterPace = 0.7f;
constexpr Vec2 kCloudAt{830, 900};
// The x here equals kSkyWestEnd, so the first crossing covers the same 2700 units as the later
// ones that start from Place: 90 units a second over 30 s.
constexpr std::array kBirdsAt = {Vec2{-500, 676}, Vec2{-500, 677}, Vec2{-500, 638}};
constexpr int kBirdZ = 20;
constexpr float kBirdStagger = 0.5f;
constexpr float kBirdFlight = 30;
constexpr float kSkyEastEnd = 2200;
constexpr float kSkyWestEnd = -500;
constexpr float kWingBeat = 0.5f;
constexpr Vec2 kShipAt{2200, 667};
constexpr float kShipVoyage = 35;
constexpr float kShipRest = 1;

// --- coffee cup and fish -----------------------------------------------------------------------
constexpr float kCupLift = 30;
constexpr int kFishZ = 15;
constexpr Vec2 kFourthFishAt{812, 202};
constexpr float kFourthFishScale = 0.3f;
constexpr Vec2 kFirstFishAt{282, 223};
constexpr float kFirstFishScale = 0.17f;
constexpr float kFishPace = 0.7f;
constexpr int kFoamSlots = 24;
constexpr int kDropSlots = 10;

// --- trees -------------------------------------------------------------------------------------
constexpr std::array kBigTreesAt = {
    Vec2{138, 23},  Vec2{116, 212}, Vec2{169, 253}, Vec2{42, 264},   Vec2{90, 479},  Vec2{169, 432},
    Vec2{222, 393}, Vec2{372, 398}, Vec2{662, 324}, Vec2{562, 257},  Vec2{517, 227}, Vec2{805, 283},
    Vec2{866, 321}, Vec2{544, 29},  Vec2{815, 180}, Vec2{1008, 216}, Vec2{992, 153}, Vec2{905, 126},
    Vec2{814, 179}, Vec2{443, 81},  Vec2{544, 30},
};
// The array takes its size from the list, so the assertion catches a row lost or added by
// accident.
static_assert(kBigTreesAt.size() == 21);
constexpr std::array kPalmsAt = {
    Vec2{16, 282},  Vec2{47, 371},  Vec2{238, 438}, Vec2{148, 314}, Vec2{365, 379}, Vec2{258, 316},
    Vec2{267, 205}, Vec2{354, 273}, Vec2{364, 379}, Vec2{653, 304}, Vec2{873, 325}, Vec2{3, -1},
};
// There must be no more palms than big trees: buildTrees walks the big trees and plants the palms
// along the way, so palms beyond that count would be left out.
static_assert(kPalmsAt.size() == 12);
constexpr float kBigTreeSway = 7;
constexpr float kPalmSway = 4;

// --- props beside the levels ---------------------------------------------------------------------
constexpr std::array kLevelOneProps = {"MapB_Level1_1.png", "MapB_Level1_2.png", "MapB_Level1_3.png"};
constexpr std::array kLevelOneAt = {Vec2{296, 581}, Vec2{231, 590}, Vec2{276, 576}};
// Multiplied into the view scales by standOnLand: with sx at 1.2 the props stand at 0.84 of their
// width.
constexpr float kLevelOneShrink = 0.7f;
constexpr std::array kLevelFourProps = {"MapB_Level4_1.png", "MapB_Level4_2.png", "MapB_Level4_3.png"};
constexpr std::array kLevelFourAt = {Vec2{133, 115}, Vec2{118, 119}, Vec2{53, 62}};
constexpr std::array kToys = {"MapB_Toy1.png", "MapB_Toy2.png", "MapB_Toy3.png"};
constexpr std::array kToysAt = {Vec2{641, 484}, Vec2{608, 491}, Vec2{592, 531}};
constexpr std::array kJewels = {"MapBeach_Jwellary1.png", "MapBeach_Jwellary2.png", "MapBeach_Jwellary3.png",
                                "MapBeach_Jwellary4.png", "MapBeach_Jwellary5.png"};
constexpr std::array kJewelsAt = {Vec2{311, 65}, Vec2{323, 23}, Vec2{277, 21}, Vec2{371, 37}, Vec2{335, 22}};
constexpr std::array kLevelFiveProps = {"MapB_Level5_1.png", "MapB_Level5_2.png", "MapB_Level5_3.png",
                                        "MapB_Level5_4.png"};
constexpr std::array kLevelFiveAt = {Vec2{126, 557}, Vec2{153, 538}, Vec2{182, 539}, Vec2{174, 566}};
constexpr std::array kLevelFourteenProps = {"MapB_Level14_1.png", "MapB_Level14_2.png", "MapB_Level14_3.png",
                                            "MapB_Level14_4.png"};
constexpr std::array kLevelFourteenAt = {Vec2{756, 333}, Vec2{783, 356}, Vec2{758, 369}, Vec2{815, 340}};
constexpr Vec2 kLeaningFoot{0.2f, 0};
constexpr Vec2 kLevelEightAt{552, 539};

// --- ball and food -------------------------------------------------------------------------------
constexpr Vec2 kBallAt{632, 206};
constexpr Vec2 kBallFarAt{723, 272};
// In the ball's own coordinates, since the shadow is its child; that is why it doesn't pass
// through the view scales as the map positions do.
constexpr Vec2 kShadowInBall{5, -1};
constexpr float kBallFlight = 3;
constexpr float kBallHeight = 100;
constexpr Vec2 kHotDogAt{715, 125};
constexpr std::array kPopcornAt = {Vec2{475, 162}, Vec2{502, 201}, Vec2{510, 164}};

/// 0..1 from the platform's generator, as the trees' step times are drawn.
float unitDraw() {
    // Both ends can come up: a draw of 0 gives 0 and the largest draw gives 1, so ranges built on
    // this include their limits.
    return static_cast<float>(eng::arc4random()) / 4294967295.0f;
}

using BeachScenery::rock;

void rock(eng::Node* node, float angle, float step) {
    // Four values in braces can't become a single float, so this picks the BeachScenery overload
    // and does not call itself. The using-declaration above is needed for that: without it this
    // function would hide the other one.
    rock(node, angle, {step, step, step, step});
}

/// A jump in place.
eng::Ptr<eng::JumpBy> hop(float height, int jumps, float seconds) {
    // With no sideways or upward shift the node lands exactly where it started, so endless repeats
    // don't carry it away.
    return eng::JumpBy::create(seconds, {0, 0}, height, jumps);
}

/// A wait and a hop, for ever.
void hopForEver(eng::Node* node, float wait, float height, int jumps, float seconds) {
    // The wait is part of the repeated sequence, so it sets the length of the round as well as the
    // start: a wait of 2 and a hop of 1 s repeat every 3 s. Different waits keep neighbours from
    // hopping together.
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(wait), hop(height, jumps, seconds)})));
}

// The anchor at the middle of the lower edge makes the given point the spot the picture stands on,
// and also the pivot when it rocks. The pan's child list keeps the sprite alive once the local
// pointer is gone.
eng::Sprite* standOnLand(eng::Node* pan, const char* file, Vec2 at, float scale = 1) {
    const ViewScales s = ViewScales::current();
    auto sprite = eng::Sprite::create(file);
    sprite->setScale(s.sx * scale, s.sy * scale);
    sprite->setAnchorPoint(kFoot);
    sprite->setPosition(s.scaled(at));
    pan->addChild(sprite, kLandZ);
    return sprite.get();
}

// The point is used as given, unlike in standOnLand, so callers scale it themselves or pass one
// that is already a place on the pan. Size, animation and pace are left to the caller as well.
eng::SkeletonAnimation* addFigure(eng::Node* pan, const char* json, const char* atlas, Vec2 at, int z) {
    auto figure = eng::SkeletonAnimation::createWithFile(json, atlas, 1.0f);
    figure->setPosition(at);
    pan->addChild(figure, z);
    return figure.get();
}

}  // namespace

void BeachMapScenery::buildSeaAndSky(eng::Node* pan) {
    water = BeachScenery::addSeaFigure(pan, "MapB_Water.json", "MapB_Water.atlas", kWaterAt, 0, "Animation",
                                       kWaterPace);

    auto newCloud = eng::Sprite::create("MapB_Cloud.png");
    newCloud->setPosition(kCloudAt);
    pan->addChild(newCloud, 0);
    cloud = newCloud.get();

    for (size_t k = 0; k < birds.size(); ++k) {
        const float y = kBirdsAt[k].y;
        auto bird = eng::Sprite::create("MapB_Bird1.png");
        bird->setPosition(kBirdsAt[k]);
        pan->addChild(bird, kBirdZ);
        // The stagger is repeated on each lap, so the rounds last 30.5, 31 and 31.5 s and the
        // birds slowly drift apart instead of keeping a fixed formation.
        bird->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::DelayTime::create(static_cast<float>(k + 1) * kBirdStagger),
             eng::MoveTo::create(kBirdFlight, {kSkyEastEnd, y}), eng::Place::create({kSkyWestEnd, y})})));
        // A second action beside the flight: one changes the picture, the other the position, so
        // neither disturbs the other.
        bird->runAction(eng::RepeatForever::create(
            eng::Animate::create(eng::Animation::create({"MapB_Bird1.png", "MapB_Bird2.png"}, kWingBeat))));
        birds[k] = bird.get();
    }

    // The shadow first, so the ship is drawn over it.
    const std::array<std::pair<const char*, eng::Sprite**>, 2> hull = {
        {{"MapB_SheapShadow.png", &shipShadow}, {"MapB_Sheap.png", &ship}}};
    // Each pair names a picture and the field that receives its sprite. Shadow and ship get the
    // same 36 s round (35 s of voyage, 1 s of rest) and the same rocking, started together, which
    // keeps the shadow under the hull.
    for (auto [file, slot] : hull) {
        auto sprite = eng::Sprite::create(file);
        sprite->setPosition(kShipAt);
        pan->addChild(sprite, 0);
        sprite->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveTo::create(kShipVoyage, {kSkyWestEnd, kShipAt.y}),
                                   eng::Place::create(kShipAt), eng::DelayTime::create(kShipRest)})));
        rock(sprite.get(), 7, {1, 1, 2, 2});
        *slot = sprite.get();
    }
}

void BeachMapScenery::buildCoffeeCup(eng::Node* pan, Vec2 levelFiveIcon) {
    // The icon's position must be final before this call: the cup is placed once, 30 units above
    // it, and doesn't follow later moves.
    coffeeCup =
        addFigure(pan, "Coffi_Cup.json", "Coffi_Cup.atlas", levelFiveIcon + Vec2(0, kCupLift), kLandZ);
    coffeeCup->setScale(1.5f, 1);
    coffeeCup->setAnimation(0, "Animation", true);
    coffeeCup->setTimeScale(1);
}

void BeachMapScenery::buildLand(eng::Node* pan) {
    const ViewScales s = ViewScales::current();
    fourthFish = addFigure(pan, "UP2_Aquarium_LevelFish4.json", "UP2_Aquarium_LevelFish4.atlas",
                           s.scaled(kFourthFishAt), kFishZ);
    fourthFish->setScale(kFourthFishScale);
    fourthFish->setAnimation(0, "Animiation_1", true);
    fourthFish->setTimeScale(kFishPace);
    // Its foam and drops belong to the aquarium's bath, not to the map.
    for (int i = 1; i <= kFoamSlots; ++i) fourthFish->setSlotAlpha("Shop_" + std::to_string(i), 0);
    for (int i = 1; i <= kDropSlots; ++i) fourthFish->setSlotAlpha("Drop_" + std::to_string(i), 0);

    buildTrees(pan);
    buildLevelProps(pan);
    buildToysAndFood(pan);

    // Added last, yet its place in the drawing comes from kFishZ: 15 lies over the land's 10 to 12
    // and under the birds' 20.
    firstFish = addFigure(pan, "UP2_Aquarium_LevelFish1.json", "UP2_Aquarium_LevelFish1.atlas",
                          s.scaled(kFirstFishAt), kFishZ);
    firstFish->setScale(kFirstFishScale);
    firstFish->setAnimation(0, "Animiation_1", true);
    firstFish->setTimeScale(kFishPace);
}

// Each tree keeps the step times drawn when it is built for the whole visit: three of its four
// steps last between 1.7 and 2 s, the swing to the right always 2 s.
void BeachMapScenery::buildTrees(eng::Node* pan) {
    auto sway = [](eng::Node* tree, float angle) {
        // A draw of 0 leaves the full 2 s, a draw of 0.5 gives 1.85 s and a draw of 1 gives 1.7 s.
        // Separate draws for each tree keep the grove from swaying as one.
        const float toLeft = 2 - 0.3f * unitDraw();
        const float back = 2 - 0.3f * unitDraw();
        const float home = 2 - 0.3f * unitDraw();
        rock(tree, angle, {toLeft, back, 2, home});
    };
    for (size_t k = 0; k < kBigTreesAt.size(); ++k) {
        eng::Sprite* tree = standOnLand(pan, "MapB_TreeBig.png", kBigTreesAt[k]);
        sway(tree, kBigTreeSway);
        bigTrees.push_back(tree);
        // Palm k is added straight after big tree k, so at their shared z the two kinds overlap in
        // turns. From the thirteenth big tree on there is no palm left to plant.
        if (k >= kPalmsAt.size()) continue;
        eng::Sprite* palm = standOnLand(pan, "MapB_CocoTree2.png", kPalmsAt[k]);
        sway(palm, kPalmSway);
        palms.push_back(palm);
    }
}

void BeachMapScenery::buildLevelProps(eng::Node* pan) {
    // The three groups share one loop because each has three pieces; a group of another size needs
    // a loop of its own, as the jewels have.
    for (size_t k = 0; k < 3; ++k) {
        levelOneProps[k] = standOnLand(pan, kLevelOneProps[k], kLevelOneAt[k], kLevelOneShrink);
        levelFourProps[k] = standOnLand(pan, kLevelFourProps[k], kLevelFourAt[k]);
        toys[k] = standOnLand(pan, kToys[k], kToysAt[k]);
    }
    rock(levelOneProps[0], 3, 1);
    rock(levelOneProps[1], 5, 1);
    hopForEver(levelFourProps[0], 2.1f, 30, 2, 1);
    hopForEver(levelFourProps[1], 2, 30, 2, 1);

    for (size_t k = 0; k < jewels.size(); ++k) {
        jewels[k] = standOnLand(pan, kJewels[k], kJewelsAt[k]);
        // Waits grow from 0.6 s for the first jewel to 3 s for the fifth, so with the 1 s hop
        // their rounds last from 1.6 to 4 s.
        hopForEver(jewels[k], 0.6f * static_cast<float>(k + 1), 10, 2, 1);
    }

    for (size_t k = 0; k < 4; ++k) {
        levelFiveProps[k] = standOnLand(pan, kLevelFiveProps[k], kLevelFiveAt[k]);
        levelFourteenProps[k] = standOnLand(pan, kLevelFourteenProps[k], kLevelFourteenAt[k]);
    }
    // The position stays, but it now marks a point a fifth of the way along the lower edge. The
    // picture therefore moves right by 0.3 of its width and rocks about that point, so its
    // coordinates in kLevelFourteenAt suit this anchor only.
    levelFourteenProps[2]->setAnchorPoint(kLeaningFoot);
    levelFourteenProps[3]->setAnchorPoint(kLeaningFoot);
    levelFiveProps[1]->setLocalZOrder(11);
    // Turning and hopping follow each other in one 5 s round, so the prop is upright again before
    // it jumps.
    levelFiveProps[3]->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(1, -15), eng::RotateTo::create(1, 0),
                               eng::RotateTo::create(1, 15), eng::RotateTo::create(1, 0), hop(10, 2, 1)})));
    levelFourteenProps[0]->setLocalZOrder(12);
    for (size_t k = 1; k < 4; ++k) levelFourteenProps[k]->setLocalZOrder(11);
    std::array<float, 4> quick{}, slow{};
    // Four steps of 1 to 2 s make a round of 4 to 8 s; the slow set, at 2 to 2.5 s a step, needs 8
    // to 10 s. The two neighbours thus rock visibly out of time.
    for (float& step : quick) step = 1 + unitDraw();
    for (float& step : slow) step = 2 + 0.5f * unitDraw();
    rock(levelFourteenProps[2], 5, quick);
    rock(levelFourteenProps[3], 5, slow);

    levelEightProp = standOnLand(pan, "MapB_Level8_1.png", kLevelEightAt);
    rock(levelEightProp, 5, 1);
}

void BeachMapScenery::buildToysAndFood(eng::Node* pan) {
    const ViewScales s = ViewScales::current();
    ball = standOnLand(pan, "MapBeach_Ball.png", kBallAt);
    auto shadow = eng::Sprite::create("MapBeach_BallSedow.png");
    shadow->setScale(s.sx, s.sy);
    shadow->setAnchorPoint(kFoot);
    shadow->setPosition(kShadowInBall);
    // As a child the shadow travels with the ball, and the negative z draws it behind its parent.
    ball->addChild(shadow, -1);
    ballShadow = shadow.get();
    // The ball's 7 s bounce and its shadow's shrinking keep step.
    ball->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(1), eng::JumpTo::create(kBallFlight, s.scaled(kBallFarAt), kBallHeight, 2),
         eng::JumpTo::create(kBallFlight, s.scaled(kBallAt), kBallHeight, 2)})));
    // Full for 1 s, then for each 3 s flight it shrinks for 1 s, stays gone for 1 s and grows for
    // 1 s: 1 + 3 + 3 = 7 s. A change to kBallFlight or to the ball's wait has to be matched here,
    // or the two loops drift apart.
    ballShadow->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(1), eng::ScaleTo::create(1, 0), eng::DelayTime::create(1),
         eng::ScaleTo::create(1, 1), eng::ScaleTo::create(1, 0), eng::DelayTime::create(1),
         eng::ScaleTo::create(1, 1)})));

    hotDog = standOnLand(pan, "MapB_HotDog.png", kHotDogAt);
    hopForEver(hotDog, 2, 30, 2, 2);
    for (size_t k = 0; k < popcorn.size(); ++k) {
        popcorn[k] = standOnLand(pan, "MapB_Popcorn.png", kPopcornAt[k]);
        // The hops last 0.3, 0.6 and 0.9 s after the same 0.2 s wait, so the rounds take 0.5, 0.8
        // and 1.1 s.
        hopForEver(popcorn[k], 0.2f, 30, 1, 0.3f * static_cast<float>(k + 1));
    }
}
