/*
 * Hands out one shared SkeletonData for each set of two file names and scale, loading it on the
 * first request.
 */
#include "eng/media/SkeletonDataCache.h"

namespace eng {

SkeletonDataCache* SkeletonDataCache::getInstance() {
    static SkeletonDataCache instance;
    return &instance;
}

Ptr<SkeletonData> SkeletonDataCache::get(const std::string& jsonFile, const std::string& atlasFile,
                                         float scale) {
    auto key = std::make_tuple(jsonFile, atlasFile, scale);
    if (auto it = m_entries.find(key); it != m_entries.end()) return it->second;
    Ptr<SkeletonData> data = SkeletonData::load(jsonFile, atlasFile, scale);
    // A failed load is not kept, so the next request tries the files again.
    if (data) m_entries.emplace(std::move(key), data);
    return data;
}

}  // namespace eng
