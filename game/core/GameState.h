#pragma once
// The state the scenes hand to one another: plain process-wide globals with fixed names and
// starting values, plus the skeleton caches the loading scene fills. Only the settings-store keys
// (PersistedKeys.h) survive a restart; these start afresh in every process. Engine thread only.
#include <map>
#include <memory>
#include <string>

#include "eng/base/Types.h"
#include "eng/media/SkeletonAnimation.h"

// --- area codes (WhichSubLevelCall): where the way back from a scene chain leads -------------
inline constexpr int kAreaTown = 0;            ///< town, no area: the town map
inline constexpr int kAreaFirstHouse = 1;      ///< dish-wash chooser or the house menu, house 1
inline constexpr int kAreaSecondHouse = 2;     ///< the house menu, house 2
inline constexpr int kAreaClubhouse = 3;       ///< theatre menu when isTherterOpen, else the clubhouse menu
inline constexpr int kAreaSwimming = 4;        ///< swimming menu
inline constexpr int kAreaGym = 5;             ///< gym menu
inline constexpr int kAreaChristmasHouse = 6;  ///< Christmas menu
inline constexpr int kAreaBeach = 7;           ///< beach map (the loading hop opens the town map)
inline constexpr int kAreaBeachAquariums = 8;  ///< aquarium selection strip (loading hop: town map)
inline constexpr int kAreaDressup = 9;         ///< dress-up picker (loading hop: town map)
inline constexpr int kAreaCarPark = 10;        ///< no route of its own: the town map
// Any other value leads to the town map too.

// --- room indices of isLevel_Done and of the "isLevelDone%d" keys (house menu order) ---------
inline constexpr int kRoomBedroom_Clean = 0;
inline constexpr int kRoomAquarium_Clean = 1;
inline constexpr int kRoomBath_Clean = 2;
inline constexpr int kRoomDinningHall_Clean = 3;
inline constexpr int kRoomDish_Wash_Popup = 4;
inline constexpr int kRoomKitchen_Clean = 5;
inline constexpr int kRoomBedroom_View = 6;  ///< its scene sets the flag only, never the key
inline constexpr int kRoomGardenView = 7;
inline constexpr int kRoomToilateView = 8;
inline constexpr int kRoomSTD_UPDATE_MainView = 9;  ///< its scene sets the flag only, never the key
inline constexpr int kRoomGirlRoomCleaning = 10;
inline constexpr int kRoomCount = 11;

// --- routing and area state ----------------------------------------------------------------
extern int WhichSubLevelCall;   ///< area code of the chain being played (above)
extern int WhichHouseCall;      ///< house the house menu shows: 1 (rooms 0-5) or 2 (rooms 6-10)
extern bool isLevelScreen;      ///< the way back leads to the world level rather than to an area
extern bool isMainScreen;       ///< the main menu is the place to return to
extern bool isDishPopupOpen;    ///< the dish-wash chooser is the hub of the first house
extern bool isTherterOpen;      ///< the theatre menu, not the clubhouse menu, is the hub of area 3
extern int selectedLevel;       ///< room or scene last chosen on the house, Christmas or dish-wash menu
extern int SelectedMap;         ///< 1 town, 2 beach
extern int which_level;         ///< beach level tapped on the beach map, 1 to 16
extern int WhichVehicalSelect;  ///< 1 bike, 2 car, 3 van
extern int WhichJuiceFlavor;    ///< juice flavour of the cafe's drink machine
extern int wichDressup;         ///< 1 girl, 2 boy
extern int select_character;    ///< 1 boy, 2 girl (not persisted)

// --- progress and coins ----------------------------------------------------------------------
extern bool isLevel_Done[20];  ///< room-done flags, indices kRoom...; 11 to 19 belong to no room
extern int Total_Coin;         ///< coin balance, saved as "Total_Coin_Value"
extern int how_many_coin;      ///< coins per counted step
extern int Reduce_Coin_Value;  ///< price of one bought decoration item
extern int percentage_value;   ///< progress-bar percentage shared by every panel and coin counter

// --- panel modes and sound -------------------------------------------------------------------
extern int how_open;             ///< button layout (0 to 3) of the next in-scene panel
extern bool isLevelClean;        ///< while set, the panel's speech intro only sets its text
extern bool isExitPopupVisible;  ///< the panel's exit popup is open
extern int isMusic;              ///< sound on (1) or off (0)

// --- layout ----------------------------------------------------------------------------------
extern int i5Width;    ///< inset in design units of left-hand panels and the speech character
extern bool isIphon5;  ///< wide-screen layout; start-up always sets it
extern float ScaleXY;  ///< extra scale of some sprites in the play scenes
extern float heightY;  ///< frame height in pixels, for the banner-aware vertical scale

/// Whether a frame of this size (either orientation) is one of the small phone frames.
[[nodiscard]] bool isSmallPhoneFrame(float width, float height);
/// The layout start-up gives a frame of this size (pixels): isIphon5, i5Width 130, ScaleXY 0.85,
/// heightY, and isIphon4 on the small phone frames. The house side's menus set i5Width 0 later.
void setStartUpLayout(float frameWidth, float frameHeight);

// --- Christmas card ---------------------------------------------------------------------------
/// The outline the card colouring shows; the card maker writes it, and nothing resets it.
extern int Maintain_Image;

// --- advertisement pacing --------------------------------------------------------------------
extern int adFrequency;  ///< one interstitial every adFrequency requests; 0 (or less) none
extern int adCounter;    ///< interstitial requests so far

// --- sub-scene done flags: set by the sub-scene, polled by its hub, cleared by the area menu --
extern bool isStoveViewDone;
extern bool isOvenViewDone;
extern bool isFridgeViewDone;
extern bool isGendiZoomViewDone;
extern bool isToilateZoomViewDone;
extern bool isBathTubZoomViewDone;
extern bool isToilateClean;  ///< the inside of the toilet is clean; the toilet level consumes it
extern bool isJuiceViewDone;
extern bool isJuiceRepairViewDone;
extern bool isPopcornViewDone;
extern bool is_toilet_clean[5];  ///< washroom cabins 1 to 4
extern bool touch_manage;        ///< a washroom cabin is open
/// The study's sub-games solved: 1 the map, 2 the jigsaw, 3 the shadow match. Nothing clears them
/// and nothing saves them: once solved, a sub-game stays solved until the process ends.
extern bool StudyRoomCheckDone[20];

// --- beach state the beach map resets --------------------------------------------------------
extern int customer;
extern bool ShowAdsOnes;
/// The juice stall's customers begun in this visit (its set-up counts them).
extern int First_Time_Play;
extern bool isOpenAquarium[10];          ///< aquarium i (0 to 3) cleaned
extern int isDecorateDone[30];           ///< aquarium i's fish put back by the decoration (1)
extern int Counter_Aq_Screen;            ///< page (0 to 3) the aquarium hub's strip shows
extern eng::Vec2 AquariumLevelMaintain;  ///< the hub's strip position when a house was tapped
/// The aquarium being worked on (0 to 3): the hub writes it at a house tap, and the beach map
/// leaves it alone, since every way into an aquarium's scenes writes it first.
extern int Aquarium_Selection;

// --- girl dress-up state ---------------------------------------------------------------------
extern int Dressup_Maintain[20];
extern int Even_Odd[20];
/// The boy's kept and worn items: nothing clears them, so he keeps his clothes for the whole run.
extern int DressupBoy_Maintain[20];
extern int EvenBoy_Odd[20];

// --- shell state -----------------------------------------------------------------------------
extern int MoreApp_Open;
extern bool isFirstTimeLoad;  ///< the loading scene's first entry (bar, caches) has happened
extern int _promotionMain;    ///< main-menu visits counted for the more-games rhythm
extern int MoreAppPosID;      ///< set by every main-menu visit; nothing reads it

// --- town map --------------------------------------------------------------------------------
extern bool isFirstTimeCallMap;  ///< the town map has been shown in this run (its intro ran)

// --- written by some step, read by none; kept so those steps have somewhere to write ---------
extern bool isFullAdShouldShow;
extern bool isIphon4;
extern int isFirstTimeOpen_character;
extern bool ischaracter_selected;
extern bool isPromotionOpen;
extern int isFullAdShow;
extern int Coin_Cnt;
extern int how_may_time_play;

// --- skeleton caches -------------------------------------------------------------------------
// Each maps a key to one loaded skeleton; a reader makes a fresh animation that shares its data
// (SkeletonAnimation::createWithData(cache[key]->getSkeletonData())). The loading scene fills them once on
// its first entry, before any reader can open, and the readers do not test for a missing key. Each entry is
// one reference.
using SkeletonCache = std::map<std::string, eng::Ptr<eng::SkeletonAnimation>>;
extern SkeletonCache TreeSkeleRendererCache;   ///< "Tree_1"
extern SkeletonCache Tree1SkeleRendererCache;  ///< "Tree_3"
extern SkeletonCache FootBallRendererCache;    ///< "Foorball_Girl"
extern SkeletonCache skeleRendererFish1;       ///< "fish_1"
extern SkeletonCache skeleRendererFish2;       ///< "fish_2"
extern SkeletonCache skeleRendererFish3;       ///< "fish_3"
extern SkeletonCache skeleRendererFish4;       ///< "fish_4", loaded from the fish_3 files
extern SkeletonCache skeleRendererFish5;       ///< "fish_5", loaded from the fish_2 files

/// Puts every global back to its starting value, empties the caches, and gives the layout start-up
/// gives the director's frame, so that a test starts where the game starts. For tests only: the
/// game itself never resets its state (globals live as long as the process).
void resetGameStateForTests();
