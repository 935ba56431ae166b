/*
 * Describes the girl's dress-up as constant data and hands it to the shared scene. The constructor
 * passes kGirl to DressUpScene, and the code here adds no behaviour of its own. The record ties
 * the category table to the globals for her kept and worn items and to the addresses of the two
 * pointers defined below, so changing a pattern or position means editing the tables alone.
 */
#include "scenes/beach/Dress_Up_View.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"

setting_panel* Dressup_setting = nullptr;
Hand_Indication* Hand_Dressup = nullptr;

namespace {

constexpr const char* kPictures = "DV_Side_Panel_Thumb_%d_%d.png";

constexpr std::array<DressupCategory, 7> kCategories = {{
    {{"Dressup/TShirt/%d", nullptr, 0, 0, 0, 0, true}, kPictures, 1, {605.75f, 366}, {605, 358}},
    {{"Dressup/Pant/%d", nullptr, 0, 0, 0, 0, true}, kPictures, 2, {604.85f, 267}, {605, 259}},
    // Only hats 1 to 7 have a back.
    {{"Dressup/Hat/F/%d", "Dressup/Hat/B/%d", 1, 7, 1, 7}, kPictures, 3, {599.44f, 632}, {605, 609}},
    {{"Dressup/sunglasses/%d"}, kPictures, 4, {603.04f, 548.4f}, {605, 522}},
    {{"Dressup/Shoes/%d"}, kPictures, 5, {584.11f, 111.6f}, {584, 104}},
    {{"Dressup/Necklace/%d"}, kPictures, 6, {605.75f, 404.4f}, {605, 398}},
    // Both ears.
    {{"Dressup/Earring/L/%d", "Dressup/Earring/R/%d", 1, 10, 1, 10},
     kPictures,
     7,
     {603.04f, 469.2f},
     {605, 484}},
}};
// The array's size is written in its type, so a new row needs that number raised too; past the
// base scene's limit the build stops here.
static_assert(kCategories.size() <= DressUpScene::kMaxCategories);

// She uses just the first 11 idle clips, while the boy takes the whole list, so the shared list
// must never hold fewer than 11.
const DressupCharacter kGirl = {
    .categories = kCategories,
    .categoryPicture = "DV_Main_Panel_Thumb_%d.png",
    .categoryListHeight = 8,
    .keyPattern = "Dressup_Girl_Item_%d_%d",
    .kept = Dressup_Maintain,
    .worn = Even_Odd,
    .skeleton = "Girl_Dressup.json",
    .atlas = "Girl_Dressup.atlas",
    .idleClips = std::span(kDressupIdleClips).first(11),
    .sadClips = kDressupSadClips,
    .logsChain = true,
    .loggedCategory = 0,
    .keptLog = nullptr,
    .panelsLeave = 0,
    .panelGlobal = &Dressup_setting,
    .hintGlobal = &Hand_Dressup,
};

}  // namespace

Dress_Up_View::Dress_Up_View() : DressUpScene(kGirl) {}

eng::Ptr<eng::Scene> Dress_Up_View::createScene() {
    return sceneWith(new Dress_Up_View());
}
