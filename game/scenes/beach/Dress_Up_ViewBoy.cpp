/*
 * Fills in the shared dress-up scene for the boy: a table of six categories and the record kBoy,
 * which the constructor passes to DressUpScene. As with the girl, behaviour comes from the base
 * class and the differences are data: other globals for kept and worn items, another skeleton and
 * a half-second value for panelsLeave.
 */
#include "scenes/beach/Dress_Up_ViewBoy.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"

setting_panel* Dressup_Boy_Setting = nullptr;
Hand_Indication* Hand_Dressup_Boy = nullptr;

namespace {

constexpr const char* kPictures = "DVBoy_Side_Panel_Thumb_%d_%d.png";
// Used by the sunglasses row alone, together with picture number 4, the girl's number for
// sunglasses; the row's place in his own table is sixth.
constexpr const char* kGirlsPictures = "DV_Side_Panel_Thumb_%d_%d.png";

constexpr std::array<DressupCategory, 6> kCategories = {{
    {{"Dressup/TShirt/%d", nullptr, 0, 0, 0, 0, true}, kPictures, 1, {605.75f, 366}, {605, 363}},
    {{"Dressup/Pant/%d", nullptr, 0, 0, 0, 0, true}, kPictures, 2, {604.85f, 267}, {605, 222}},
    // Only hats 8 and 9 have a back (the skeleton has backs 8 to 10).
    {{"Dressup/Hat/F/%d", "Dressup/Hat/B/%d", 8, 10, 8, 10}, kPictures, 3, {599.44f, 632}, {605, 627}},
    // Socks and shoes send their coins to one place.
    {{"Dressup/Shoks/%d"}, kPictures, 4, {583, 132}, {581, 105}},
    {{"Dressup/Shoes/%d"}, kPictures, 5, {584.11f, 145}, {581, 105}},
    // His sunglasses show the girl's sunglasses pictures; their keys are his, category 6.
    {{"Dressup/sunglasses/%d"}, kGirlsPictures, 4, {605.75f, 404.4f}, {605, 524}},
}};
static_assert(kCategories.size() <= DressUpScene::kMaxCategories);

// Counts from 1: the hat is the third row, index 2 of kCategories. The keptLog text below spells
// out the same 3, so moving the hat row means changing both.
constexpr int kHat = 3;

const DressupCharacter kBoy = {
    .categories = kCategories,
    .categoryPicture = "DVBoy_Main_Panel_Thumb_%d.png",
    .categoryListHeight = 7,
    .keyPattern = "Dressup_Boy_Item_%d_%d",
    .kept = DressupBoy_Maintain,
    .worn = EvenBoy_Odd,
    .skeleton = "Boy_Dressup.json",
    .atlas = "Boy_Dressup.atlas",
    .idleClips = kDressupIdleClips,
    .sadClips = kDressupSadClips,
    .logsChain = false,
    .loggedCategory = kHat,
    .keptLog = "DressupBoy_Maintain[3]=%d",
    .panelsLeave = 0.5f,
    .panelGlobal = &Dressup_Boy_Setting,
    .hintGlobal = &Hand_Dressup_Boy,
};

}  // namespace

Dress_Up_ViewBoy::Dress_Up_ViewBoy() : DressUpScene(kBoy) {}

eng::Ptr<eng::Scene> Dress_Up_ViewBoy::createScene() {
    return sceneWith(new Dress_Up_ViewBoy());
}
