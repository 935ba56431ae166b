#pragma once
// The clips the beach's food stalls (the popcorn stall, the coffee counter, the juice stall, the
// food counter) have in common, and how they play a clip: started once and left to ring out, no id
// kept, either now or as a step of an action sequence. Engine thread only.
#include "eng/base/Ref.h"

namespace eng {
class FiniteTimeAction;
}  // namespace eng

inline constexpr const char* kStallPutSound = "put sound.mp3";      ///< a thing set down or in place
inline constexpr const char* kStallEntrySound = "entry_Sound.mp3";  ///< a thing popping or sliding in
inline constexpr const char* kStallTapSound = "tapbutton.mp3";      ///< a tap (the juice stall has its own)

/// Starts the clip once.
void playStallSound(const char* clip);
/// An instant step that starts the clip once when its sequence reaches it.
[[nodiscard]] eng::Ptr<eng::FiniteTimeAction> stallSoundStep(const char* clip);
/// After `wait`, the entry sound and a back-out scale to `to` in `time`: a stall's thing popping in.
[[nodiscard]] eng::Ptr<eng::FiniteTimeAction> stallPopIn(float wait, float to, float time);
