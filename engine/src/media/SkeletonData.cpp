#include "eng/media/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include "eng/base/FileUtils.h"
#include "eng/base/Log.h"

namespace eng {
namespace {

using Json = nlohmann::json;

float number(const Json& obj, const char* key, float fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string text(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Color4F colour(const Json& obj) {
    Color4F c;
    auto it = obj.find("color");
    if (it == obj.end() || !it->is_array() || it->size() != 4) return c;
    float* parts[] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < 4; ++i)
        if ((*it)[i].is_number()) *parts[i] = (*it)[i].get<float>();
    return c;
}

std::vector<std::string> atlasPages(const std::string& atlasText) {
    std::vector<std::string> pages;
    std::istringstream in(atlasText);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("page ", 0) == 0) pages.push_back(line.substr(5));
    }
    return pages;
}

}  // namespace

Ptr<SkeletonData> SkeletonData::load(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(jsonFile);
    if (path.empty()) {
        logf("skeleton \"%s\" is missing from the resources; an empty figure is used", jsonFile.c_str());
        return nullptr;
    }
    Ptr<SkeletonData> data = parse(files->getStringFromFile(path), jsonFile, scale);
    if (!data) return nullptr;
    std::string atlasPath = files->fullPathForFilename(atlasFile);
    if (atlasPath.empty()) {
        logf("atlas \"%s\" of skeleton \"%s\" is missing from the resources; the figure has no pictures",
             atlasFile.c_str(), jsonFile.c_str());
    } else {
        data->m_pages = atlasPages(files->getStringFromFile(atlasPath));
    }
    return data;
}

Ptr<SkeletonData> SkeletonData::parse(const std::string& jsonText, const std::string& source, float scale) {
    Json root = Json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object() || !root.contains("animations") || !root["animations"].is_array()) {
        logf("skeleton \"%s\" is not a skeleton file (no \"animations\" list); an empty figure is used",
             source.c_str());
        return nullptr;
    }
    Ptr<SkeletonData> data(new SkeletonData());
    data->m_source = source;

    if (auto it = root.find("bounds"); it != root.end() && it->is_object()) {
        data->m_bounds = Rect(number(*it, "x", -50) * scale, number(*it, "y", 0) * scale,
                              number(*it, "width", 100) * scale, number(*it, "height", 100) * scale);
    } else {
        data->m_bounds = Rect(-50 * scale, 0, 100 * scale, 100 * scale);
    }

    // Bones list parents before children, so world positions are known when a child is read.
    if (auto it = root.find("bones"); it != root.end() && it->is_array()) {
        for (const Json& b : *it) {
            if (!b.is_object()) continue;
            SkeletonBone bone;
            bone.name = text(b, "name");
            bone.local = Vec2(number(b, "x", 0) * scale, number(b, "y", 0) * scale);
            bone.world = bone.local;
            std::string parent = text(b, "parent");
            if (!parent.empty()) {
                for (size_t i = 0; i < data->m_bones.size(); ++i) {
                    if (data->m_bones[i].name != parent) continue;
                    bone.parent = static_cast<int>(i);
                    bone.world = data->m_bones[i].world + bone.local;
                    break;
                }
            }
            data->m_bones.push_back(std::move(bone));
        }
    }

    if (auto it = root.find("slots"); it != root.end() && it->is_array()) {
        for (const Json& s : *it) {
            if (!s.is_object()) continue;
            SkeletonSlotData slot;
            slot.name = text(s, "name");
            std::string bone = text(s, "bone");
            for (size_t i = 0; i < data->m_bones.size(); ++i)
                if (data->m_bones[i].name == bone) slot.bone = static_cast<int>(i);
            slot.color = colour(s);
            data->m_slots.push_back(std::move(slot));
        }
    }

    for (const Json& a : root["animations"]) {
        if (!a.is_object()) continue;
        data->m_animations.push_back({text(a, "name"), std::max(0.0f, number(a, "duration", 0))});
    }
    return data;
}

Ptr<SkeletonData> SkeletonData::createEmpty(const std::string& source) {
    Ptr<SkeletonData> data(new SkeletonData());
    data->m_source = source;
    return data;
}

const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : m_animations)
        if (a.name == name) return &a;
    return nullptr;
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const SkeletonBone* SkeletonData::findBone(const std::string& name) const {
    for (const auto& b : m_bones)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace eng
