#pragma once
// The screws and the screwdriver of the repairs that unscrew a cover (the oven's back, the
// fridge's fan and gas motor, the cafe's drink machine): one set of pictures and sounds for all.
#include "services/mechanics/ScrewRepair.h"

inline constexpr ScrewRepair::Files kKitchenScrewFiles = {
    .screw = {"UP_Oven_Screw1.png", "UP_Oven_Screw2.png", "UP_Oven_Screw3.png", "UP_Oven_Screw4.png"},
    .driver = {"UP_Oven_Driver1.png", "UP_Oven_Driver2.png", "UP_Oven_Driver3.png"},
    .turnSound = "Screw.mp3",
    .seatSound = "cooking drop.mp3",
};
inline constexpr const char* kScrewdriverIcon = "UP_Oven_ScrewButon.png";
