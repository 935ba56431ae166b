#pragma once
// The car wash's places and numbers, shared by the files of its one scene class (CarWash_View).
// Design units unless a name says raw; per-vehicle rows are indexed by vehicle - 1.
#include <array>

#include "eng/base/Types.h"
#include "scenes/playground/CarWash_View.h"

namespace carwash {

using eng::Vec2;

struct VehicleRow {
    Vec2 sprite, bodyDirt, tyreDirt1, tyreDirt2, water, tyre, valve, nozzle;
};
constexpr std::array<VehicleRow, 3> kVehicles = {{
    {{524, 359}, {523, 373}, {355, 204}, {664, 207}, {523, 364}, {348, 205}, {381, 170}, {868, 165}},
    {{514, 295}, {514, 314}, {346, 189}, {705, 189}, {516, 314}, {347, 187}, {341, 142}, {847, 162}},
    {{514, 295}, {514, 322}, {297, 184}, {712, 183}, {513, 295}, {298, 178}, {314, 168}, {808, 163}},
}};
static_assert(kVehicles.size() == 3, "bike, car and van");

// Bubble k (from 1), per vehicle: kBubbleAt[k - 1][vehicle - 1].
constexpr std::array<std::array<Vec2, 3>, CarWash_View::kBubbles> kBubbleAt = {{
    {{{457, 540}, {335, 436}, {182, 232}}}, {{{399, 318}, {337, 361}, {262, 279}}},
    {{{584, 287}, {534, 377}, {352, 309}}}, {{{575, 362}, {481, 271}, {445, 343}}},
    {{{649, 356}, {630, 276}, {534, 369}}}, {{{417, 398}, {706, 291}, {628, 344}}},
    {{{676, 289}, {419, 329}, {713, 298}}}, {{{631, 240}, {407, 400}, {799, 253}}},
    {{{718, 229}, {473, 429}, {213, 407}}}, {{{558, 195}, {549, 231}, {292, 369}}},
    {{{433, 275}, {558, 300}, {418, 261}}}, {{{335, 310}, {482, 339}, {503, 234}}},
    {{{453, 220}, {456, 212}, {599, 235}}}, {{{497, 189}, {379, 278}, {774, 362}}},
    {{{450, 463}, {293, 291}, {373, 391}}}, {{{713, 351}, {547, 437}, {686, 415}}},
    {{{735, 285}, {589, 348}, {597, 422}}}, {{{493, 513}, {403, 456}, {468, 421}}},
    {{{534, 245}, {599, 206}, {197, 333}}}, {{{490, 579}, {513, 187}, {533, 302}}},
    {{{361, 252}, {774, 271}, {834, 316}}}, {{{663, 197}, {301, 354}, {637, 283}}},
    {{{311, 266}, {452, 375}, {709, 360}}}, {{{397, 189}, {256, 229}, {303, 423}}},
    {{{457, 358}, {577, 402}, {770, 417}}},
}};
static_assert(kBubbleAt.size() == 25, "25 bubbles");

// Drop k (from 1), per vehicle: kDropAt[k - 1][vehicle - 1].
constexpr std::array<std::array<Vec2, 3>, CarWash_View::kDrops> kDropAt = {{
    {{{451, 546}, {339, 428}, {243, 404}}},
    {{{379, 348}, {363, 309}, {253, 312}}},
    {{{454, 485}, {497, 290}, {304, 377}}},
    {{{344, 288}, {621, 292}, {389, 288}}},
    {{{555, 243}, {569, 238}, {437, 383}}},
    {{{433, 281}, {431, 255}, {458, 313}}},
    {{{630, 314}, {488, 217}, {530, 308}}},
    {{{666, 342}, {541, 344}, {606, 399}}},
    {{{556, 325}, {309, 340}, {649, 331}}},
    {{{606, 266}, {408, 417}, {697, 292}}},
    {{{658, 264}, {453, 372}, {606, 278}}},
    {{{422, 409}, {516, 425}, {688, 413}}},
    {{{603, 368}, {584, 383}, {337, 315}}},
    {{{695, 224}, {768, 294}, {374, 412}}},
    {{{718, 303}, {692, 295}, {562, 359}}},
    {{{479, 215}, {276, 271}, {491, 407}}},
}};
static_assert(kDropAt.size() == 16, "16 drops");

constexpr std::array<Vec2, CarWash_View::kDents> kDentAt = {{{442, 217}, {322, 304}, {669, 296}}};
constexpr Vec2 kBrokenWindowAt{533, 390};
constexpr std::array<Vec2, 2> kRoofParts = {{{284, 238}, {712, 248}}};
constexpr float kSecondRoofPartScale = 0.85f;
constexpr Vec2 kSeatTearAt{591, 372};
constexpr float kSeatTearScale = 0.25f;
constexpr Vec2 kPumpAt{873, 450};
constexpr Vec2 kHoseRest{1211, 268};

// z-orders in the scene.
constexpr int kPanelZ = 110, kHintZ = 100, kToolLayerZ = 30, kPopupZ = 30, kHeldToolZ = 20, kOverZ = 3,
              kSoapZ = 10, kRubZ = 4;

// The tool panel: each button's place in the tool layer, tool 1 to 8.
constexpr std::array<Vec2, CarWash_View::kTools> kToolSlots = {
    {{246, 706}, {376, 709}, {505, 709}, {636, 709}, {774, 708}, {246, 705}, {375, 708}, {505, 706}}};
static_assert(kToolSlots.size() == 8, "eight tools");
constexpr int kFirstPage = 5;  // tools 1 to 5; 6 to 8 on the second page
constexpr Vec2 kPanelBackAt{512, 701};
constexpr uint8_t kDimmed = 150;
constexpr float kPanelSlide = 0.5f, kButtonsWait = 1, kButtonStep = 0.25f, kPanelInAfter = 2;

// Finger offsets of the tools (raw).
constexpr float kRaised = 60;  // sponge and cloth: the tool 60 above the finger

}  // namespace carwash
