#pragma once
// The settings-store keys the shell owns, and the defaults written once per installation. Every
// write is flushed at once, so a kill between two writes loses nothing already written.
#include <string>

inline constexpr const char* kKeyIsFirst = "isFirst";
inline constexpr const char* kKeyTotalCoin = "Total_Coin_Value";
inline constexpr const char* kKeyCharacterSelected = "IsCharacterSelcected";
inline constexpr const char* kKeyMoreGamesLaunch = "moregames_launch";

/// "isLevelDone<room>".
[[nodiscard]] std::string levelDoneKey(int room);
/// A room is done: its isLevel_Done flag set and "isLevelDone<room>" written true and flushed.
void markRoomDone(int room);

/// On a store whose "isFirst" reads false, writes the room-done keys, the balance and every
/// bought-item key with false or 0 (260 keys, "isFirst" = true last). Otherwise writes nothing.
void writeFirstRunDefaults();

/// Total_Coin from "Total_Coin_Value" and isLevel_Done[0..10] from "isLevelDone0".."isLevelDone10".
void loadProgress();
