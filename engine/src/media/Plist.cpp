/*
 * Finds the top dict element, with or without a plist element around it, and pairs each key in it
 * with the element that follows.
 */
#include "Plist.h"

#include <tinyxml2.h>

#include <cstring>

namespace eng::plist {

std::optional<Dict> parseDict(const std::string& xml) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) return std::nullopt;
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement("dict");
    if (!root || std::strcmp(root->Name(), "dict") != 0) return std::nullopt;

    Dict dict;
    for (const tinyxml2::XMLElement* key = root->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        // A key followed directly by another key has no value and is skipped. An empty or nested
        // value is stored as empty text, and a repeated key keeps its last value.
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (!value || !key->GetText()) continue;
        const char* kind = value->Name();
        if (std::strcmp(kind, "true") == 0 || std::strcmp(kind, "false") == 0) {
            dict[key->GetText()] = std::strcmp(kind, "true") == 0 ? "1" : "0";
        } else if (std::strcmp(kind, "key") != 0) {
            dict[key->GetText()] = value->GetText() ? value->GetText() : "";
        }
    }
    return dict;
}

}  // namespace eng::plist
