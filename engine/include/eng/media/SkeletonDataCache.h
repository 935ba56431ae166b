#pragma once
// Loaded skeleton data by file, atlas and scale, so every figure made from one file shares one
// SkeletonData and the file is read once per run. Failed loads are not remembered (and so log
// again): a missing file stays visible in every run that asks for it.
#include <map>
#include <string>
#include <tuple>

#include "eng/media/SkeletonData.h"

namespace eng {

class SkeletonDataCache {
public:
    [[nodiscard]] static SkeletonDataCache* getInstance();

    /// The shared data, loading it on first use; null when it cannot be loaded.
    [[nodiscard]] Ptr<SkeletonData> get(const std::string& jsonFile, const std::string& atlasFile,
                                        float scale);
    /// Forgets every entry; figures keep the data they hold.
    void clear() { m_entries.clear(); }
    [[nodiscard]] size_t size() const { return m_entries.size(); }

private:
    std::map<std::tuple<std::string, std::string, float>, Ptr<SkeletonData>> m_entries;
};

}  // namespace eng
