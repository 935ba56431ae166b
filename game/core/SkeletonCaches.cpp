/*
 * Loads a skeleton figure once per key and makes further figures from its data; both functions
 * treat a null entry as missing, so it is loaded again at the next fill.
 */
#include "core/SkeletonCaches.h"

void fillSkeletonCache(SkeletonCache& cache, const std::string& key, const std::string& jsonFile,
                       const std::string& atlasFile) {
    auto it = cache.find(key);
    if (it != cache.end() && it->second) return;
    cache[key] = eng::SkeletonAnimation::createWithFile(jsonFile, atlasFile, 1.0f);
}

eng::Ptr<eng::SkeletonAnimation> figureFromCache(const SkeletonCache& cache, const std::string& key) {
    auto it = cache.find(key);
    if (it == cache.end() || !it->second) return eng::SkeletonAnimation::createWithData(nullptr);
    return eng::SkeletonAnimation::createWithData(it->second->getSkeletonData());
}
