/*
 * Defines the process-wide globals from three macro lists and expands each list a second time to
 * reset them. A new global added to a list therefore gets its definition and its reset together,
 * but still needs its extern declaration in the header. The rest works out the layout globals from
 * the frame size. setStartUpLayout writes them over their starting values, which is why the reset
 * runs it after the lists.
 */
#include "core/GameState.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "eng/base/Random.h"
#include "eng/scene/Director.h"

// One list of every scalar global with its starting value, so the definitions and the test reset
// can never disagree.
#define GP_SCALAR_GLOBALS(X)                         \
    X(int, WhichSubLevelCall, 0)                     \
    X(int, WhichHouseCall, 1)                        \
    X(bool, isLevelScreen, false)                    \
    X(bool, isMainScreen, false)                     \
    X(bool, isDishPopupOpen, false)                  \
    X(bool, isTherterOpen, false)                    \
    X(int, selectedLevel, 1)                         \
    X(int, SelectedMap, 0)                           \
    X(int, which_level, 0)                           \
    X(int, WhichVehicalSelect, 0)                    \
    X(int, WhichJuiceFlavor, 1)                      \
    X(int, wichDressup, 0)                           \
    X(int, select_character, 0)                      \
    X(int, Total_Coin, 0)                            \
    X(int, how_many_coin, 3)                         \
    X(int, Reduce_Coin_Value, 10)                    \
    X(int, percentage_value, 0)                      \
    X(int, how_open, 1)                              \
    X(bool, isLevelClean, false)                     \
    X(bool, isExitPopupVisible, false)               \
    X(int, isMusic, 1)                               \
    X(int, i5Width, 0)                               \
    X(bool, isIphon5, false)                         \
    X(float, ScaleXY, 1.0f)                          \
    X(float, heightY, 0.0f)                          \
    X(int, Maintain_Image, 1)                        \
    X(int, adFrequency, 1)                           \
    X(int, adCounter, 0)                             \
    X(bool, isStoveViewDone, false)                  \
    X(bool, isOvenViewDone, false)                   \
    X(bool, isFridgeViewDone, false)                 \
    X(bool, isGendiZoomViewDone, false)              \
    X(bool, isToilateZoomViewDone, false)            \
    X(bool, isBathTubZoomViewDone, false)            \
    X(bool, isToilateClean, false)                   \
    X(bool, isJuiceViewDone, false)                  \
    X(bool, isJuiceRepairViewDone, false)            \
    X(bool, isPopcornViewDone, false)                \
    X(bool, touch_manage, false)                     \
    X(int, customer, 0)                              \
    X(bool, ShowAdsOnes, false)                      \
    X(int, First_Time_Play, 0)                       \
    X(int, Aquarium_Selection, 0)                    \
    X(int, Counter_Aq_Screen, 0)                     \
    X(eng::Vec2, AquariumLevelMaintain, eng::Vec2()) \
    X(int, MoreApp_Open, 0)                          \
    X(bool, isFirstTimeCallMap, false)               \
    X(bool, isFirstTimeLoad, false)                  \
    X(int, _promotionMain, 0)                        \
    X(int, MoreAppPosID, 0)                          \
    X(bool, isFullAdShouldShow, false)               \
    X(bool, isIphon4, false)                         \
    X(int, isFirstTimeOpen_character, 0)             \
    X(bool, ischaracter_selected, false)             \
    X(bool, isPromotionOpen, false)                  \
    X(int, isFullAdShow, 0)                          \
    X(int, Coin_Cnt, 0)                              \
    X(int, how_may_time_play, 0)

// Arrays all start zeroed (false / 0).
#define GP_ARRAY_GLOBALS(X)         \
    X(bool, isLevel_Done, 20)       \
    X(bool, is_toilet_clean, 5)     \
    X(bool, StudyRoomCheckDone, 20) \
    X(bool, isOpenAquarium, 10)     \
    X(int, isDecorateDone, 30)      \
    X(int, Dressup_Maintain, 20)    \
    X(int, Even_Odd, 20)            \
    X(int, DressupBoy_Maintain, 20) \
    X(int, EvenBoy_Odd, 20)

// Names only, since every cache has the same type and starts as an empty map.
#define GP_SKELETON_CACHES(X)  \
    X(TreeSkeleRendererCache)  \
    X(Tree1SkeleRendererCache) \
    X(FootBallRendererCache)   \
    X(skeleRendererFish1)      \
    X(skeleRendererFish2)      \
    X(skeleRendererFish3)      \
    X(skeleRendererFish4)      \
    X(skeleRendererFish5)

// Turns one row into one definition: X(int, isMusic, 1) becomes "int isMusic = 1;". The type must
// agree with the extern declaration in the header, or the build fails.
#define GP_DEFINE_SCALAR(type, name, initial) type name = initial;
#define GP_DEFINE_ARRAY(type, name, count) type name[count] = {};
#define GP_DEFINE_CACHE(name) SkeletonCache name;
// Expanded outside the unnamed namespace, because these definitions need external linkage to
// satisfy the extern declarations other files use.
GP_SCALAR_GLOBALS(GP_DEFINE_SCALAR)
GP_ARRAY_GLOBALS(GP_DEFINE_ARRAY)
GP_SKELETON_CACHES(GP_DEFINE_CACHE)

namespace {

struct FrameSize {
    float width, height;
};
// Pixel sizes, listed in portrait only; isSmallPhoneFrame also tries each pair swapped.
constexpr std::array<FrameSize, 3> kSmallPhoneFrames = {{{640, 960}, {640, 1136}, {960, 1704}}};
constexpr int kWideScreenInset = 130;
constexpr float kPlaySceneScale = 0.85f;

}  // namespace

// Compares exactly, with no tolerance. A frame of 1136 by 640 matches the second row with its
// sides swapped, while 1136 by 641 matches nothing.
bool isSmallPhoneFrame(float width, float height) {
    for (const FrameSize& f : kSmallPhoneFrames)
        if ((width == f.width && height == f.height) || (width == f.height && height == f.width)) return true;
    return false;
}

// Apart from the small-phone test and heightY, the values are the same for every frame size.
void setStartUpLayout(float frameWidth, float frameHeight) {
    isIphon5 = true;
    i5Width = kWideScreenInset;
    // Only ever raises the flag. Calling this again with a larger frame leaves isIphon4 true
    // unless it was cleared in between, as the test reset does.
    if (isSmallPhoneFrame(frameWidth, frameHeight)) isIphon4 = true;
    ScaleXY = kPlaySceneScale;
    heightY = frameHeight;
}

// Works in place on the live globals, so scenes or objects that still exist see the values change
// under them.
void resetGameStateForTests() {
// The cast form type(initial) serves the plain types and eng::Vec2 alike, but the type has to be a
// single name: a pointer or a two-word type would not parse here.
#define GP_RESET_SCALAR(type, name, initial) name = type(initial);
// Takes the bounds from the array itself, so the whole array is filled and the count in the row is
// not needed.
#define GP_RESET_ARRAY(type, name, count) std::fill(std::begin(name), std::end(name), type{});
// Drops the map's references; a skeleton that is still held elsewhere lives on.
#define GP_RESET_CACHE(name) name.clear();
    GP_SCALAR_GLOBALS(GP_RESET_SCALAR)
    GP_ARRAY_GLOBALS(GP_RESET_ARRAY)
    GP_SKELETON_CACHES(GP_RESET_CACHE)
    // A test starts a run of its own: its scenes count their makings from the first.
    eng::Random::forgetReseeds();
    // Asks hasInstance first, so a test that runs without a director gets 1024 by 768 and never
    // calls getInstance.
    const eng::Size frame =
        eng::Director::hasInstance() ? eng::Director::getInstance()->getFrameSize() : eng::Size(1024, 768);
    // Must follow the scalar reset, which has just put these globals back to their plain starting
    // values. With the fallback frame the result is i5Width 130, ScaleXY 0.85, heightY 768 and
    // isIphon4 false.
    setStartUpLayout(frame.width, frame.height);
}
