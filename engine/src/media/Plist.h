#pragma once
// Reads the top-level dictionary of an Apple XML property list into text values, which is all the
// particle descriptions need: numbers, strings and booleans, no nesting.
#include <map>
#include <optional>
#include <string>

namespace eng::plist {

using Dict = std::map<std::string, std::string>;

/// Null when the text is not a property list with a dictionary at its top.
[[nodiscard]] std::optional<Dict> parseDict(const std::string& xml);

}  // namespace eng::plist
