#pragma once
// How the maps and menus leave for the scene a tap chose: a link names the scene class and its
// factory, and the running scene gives way to it through one of the director's changes. A scene
// not built yet has no factory; following its link logs one line and opens nothing, and the menu
// that asked takes its input back (see LevelMenu and MapBeach).
#include "core/Routes.h"
#include "eng/base/Ref.h"
#include "eng/scene/Scene.h"

struct SceneLink {
    const char* name = "";           ///< the scene's class name, for the log line
    SceneFactory factory = nullptr;  ///< null while the scene is not built
};

/// A factory that opens a place of the shared table (Routes.h), for a link to a scene that is
/// also a place: connecting the place connects the link.
template <Place P>
eng::Ptr<eng::Scene> placeScene() {
    return createPlace(P);
}

/// How the running scene gives way to the next.
enum class SceneChange { Cut, Fade, CrossFade };

/// The link's scene, or null (and one log line naming it) while it has none.
[[nodiscard]] eng::Ptr<eng::Scene> createLinked(const SceneLink& link);
/// Asks the director to replace the running scene with `scene` through `change` lasting `seconds`
/// (a cut ignores them). A null scene asks nothing.
void replaceRunningScene(const eng::Ptr<eng::Scene>& scene, SceneChange change, float seconds);
