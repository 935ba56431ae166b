#pragma once
// Filling and reading the skeleton caches of GameState.h. The loading scene fills them on its first
// entry; a scene opened before that (straight from the command line, or in a test) fills the
// entries it reads itself, by the same rule, so every reader finds its entry and all figures of one
// key share one skeleton. Engine thread only.
#include <string>

#include "core/GameState.h"

/// Loads the skeleton files into cache[key] at scale 1, unless the key already holds a figure.
void fillSkeletonCache(SkeletonCache& cache, const std::string& key, const std::string& jsonFile,
                       const std::string& atlasFile);

/// A fresh figure sharing the skeleton data cached under key. Without an entry it is an empty
/// figure (and the engine logs one line), never null.
[[nodiscard]] eng::Ptr<eng::SkeletonAnimation> figureFromCache(const SkeletonCache& cache,
                                                               const std::string& key);
