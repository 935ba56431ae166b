#include "eng/media/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>

#include "eng/base/FileUtils.h"
#include "eng/base/Log.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// Limits on a skeleton file. The game's figures have a handful of each; a damaged file is held
// to these so that it can neither take the memory nor the time of the game.
constexpr size_t kMaxEntries = 10000;  // bones, slots, animations, atlas pages, each
constexpr double kMaxMagnitude = 1e6;  // positions, sizes and durations
constexpr size_t kNamedInLine = 5;     // faults named in the one log line

/// Reads the numbers of one file, holding each to its range; remembers what was out of range for
/// the one log line.
class Reader {
public:
    /// A number from `lo` to `hi`, or the fallback when absent; out of range it is held to the bound.
    float number(const Json& obj, const char* key, float fallback, const std::string& where,
                 double lo = -kMaxMagnitude, double hi = kMaxMagnitude) {
        auto it = obj.find(key);
        if (it == obj.end() || !it->is_number()) return fallback;
        return held(it->get<double>(), lo, hi, where + " " + key);
    }
    float held(double v, double lo, double hi, const std::string& what) {
        if (std::isfinite(v) && v >= lo && v <= hi) return static_cast<float>(v);
        fault(what + " out of range");
        return static_cast<float>(std::isnan(v) ? lo : std::clamp(v, lo, hi));
    }
    void fault(const std::string& what) {
        if (m_faults.size() < kNamedInLine) m_faults.push_back(what);
        ++m_count;
    }
    /// Logs the faults, if any, in one line.
    void report(const std::string& source) const {
        if (m_count == 0) return;
        std::string list;
        for (const std::string& f : m_faults) list += (list.empty() ? "" : ", ") + f;
        if (m_count > m_faults.size()) list += " and " + std::to_string(m_count - m_faults.size()) + " more";
        logf("skeleton \"%s\" has faults (%s); they are held to their bounds", source.c_str(), list.c_str());
    }

private:
    std::vector<std::string> m_faults;
    size_t m_count = 0;
};

/// A name from the file for a log line, cut short if it is long.
std::string shortName(const std::string& name) {
    constexpr size_t kLongest = 40;
    return "\"" + (name.size() > kLongest ? name.substr(0, kLongest) + "..." : name) + "\"";
}

std::string text(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

/// A slot colour; each part is held to 0..1 before anything makes a byte of it.
Color4F colour(const Json& obj, Reader& r, const std::string& where) {
    Color4F c;
    auto it = obj.find("color");
    if (it == obj.end() || !it->is_array() || it->size() != 4) return c;
    float* parts[] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < 4; ++i)
        if ((*it)[i].is_number()) *parts[i] = r.held((*it)[i].get<double>(), 0, 1, where + " color");
    return c;
}

/// The array under `key`, or null; more than kMaxEntries are counted as one fault and left out.
const Json* list(const Json& root, const char* key, Reader& r) {
    auto it = root.find(key);
    if (it == root.end() || !it->is_array()) return nullptr;
    if (it->size() > kMaxEntries)
        r.fault(std::string("more than ") + std::to_string(kMaxEntries) + " " + key);
    return &*it;
}

std::vector<std::string> atlasPages(const std::string& atlasText, Reader& r) {
    std::vector<std::string> pages;
    std::istringstream in(atlasText);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("page ", 0) != 0) continue;
        if (pages.size() == kMaxEntries) {
            r.fault("more than " + std::to_string(kMaxEntries) + " atlas pages");
            break;
        }
        // Files written on another system end their lines with a carriage return.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        constexpr size_t kNameStart = 5;  // after "page "
        if (line.size() <= kNameStart) {
            r.fault("a page without a name");
            continue;
        }
        pages.push_back(line.substr(kNameStart));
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
        Reader r;
        data->m_pages = atlasPages(files->getStringFromFile(atlasPath), r);
        r.report(atlasFile);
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
    Reader r;

    if (auto it = root.find("bounds"); it != root.end() && it->is_object()) {
        const float x = r.number(*it, "x", -50, "bounds"), y = r.number(*it, "y", 0, "bounds");
        const float w = r.number(*it, "width", 100, "bounds", 0),
                    h = r.number(*it, "height", 100, "bounds", 0);
        data->m_bounds = Rect(x * scale, y * scale, w * scale, h * scale);
    } else {
        data->m_bounds = Rect(-50 * scale, 0, 100 * scale, 100 * scale);
    }

    // Bones list parents before children, so world positions are known when a child is read.
    std::unordered_map<std::string, size_t> boneIndex;
    if (const Json* bones = list(root, "bones", r)) {
        for (size_t n = 0; n < bones->size() && n < kMaxEntries; ++n) {
            const Json& b = (*bones)[n];
            if (!b.is_object()) continue;
            SkeletonBone bone;
            bone.name = text(b, "name");
            const std::string where = "bone " + shortName(bone.name);
            const float x = r.number(b, "x", 0, where);  // read in order, so faults are named in order
            bone.local = Vec2(x * scale, r.number(b, "y", 0, where) * scale);
            bone.world = bone.local;
            const std::string parentName = text(b, "parent");
            if (auto parent = boneIndex.find(parentName); !parentName.empty() && parent != boneIndex.end()) {
                bone.parent = static_cast<int>(parent->second);
                bone.world = data->m_bones[parent->second].world + bone.local;
            }
            boneIndex.emplace(bone.name, data->m_bones.size());  // the first of a name counts
            data->m_bones.push_back(std::move(bone));
        }
    }

    // A slot names its bone; of several bones with that name the last one counts.
    std::unordered_map<std::string, size_t> lastBoneNamed;
    for (size_t i = 0; i < data->m_bones.size(); ++i) lastBoneNamed[data->m_bones[i].name] = i;
    if (const Json* slots = list(root, "slots", r)) {
        for (size_t n = 0; n < slots->size() && n < kMaxEntries; ++n) {
            const Json& s = (*slots)[n];
            if (!s.is_object()) continue;
            SkeletonSlotData slot;
            slot.name = text(s, "name");
            if (auto bone = lastBoneNamed.find(text(s, "bone")); bone != lastBoneNamed.end())
                slot.bone = static_cast<int>(bone->second);
            slot.color = colour(s, r, "slot " + shortName(slot.name));
            data->m_slots.push_back(std::move(slot));
        }
    }

    const Json* animations = list(root, "animations", r);
    for (size_t n = 0; n < animations->size() && n < kMaxEntries; ++n) {
        const Json& a = (*animations)[n];
        if (!a.is_object()) continue;
        const std::string name = text(a, "name");
        data->m_animations.push_back({name, r.number(a, "duration", 0, "animation " + shortName(name), 0)});
    }
    r.report(source);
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
