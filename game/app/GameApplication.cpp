/*
 * Takes the game from process start to its first scene, then pauses and resumes it as the app
 * leaves and returns. The entry only constructs and holds the application; the engine calls the
 * launch and lifecycle methods later. Launching runs in dependency order: routes and view come
 * first, then layout and saved state, and the first scene comes last because it is built from all
 * of these.
 */
#include "app/GameApplication.h"

#include <array>
#include <memory>

#include "app/Routes.h"
#include "app/SceneRegistry.h"
#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "eng/base/Log.h"
#include "eng/media/AudioEngine.h"
#include "eng/scene/Director.h"
#include "eng/scene/GLView.h"
#include "eng/scene/Scene.h"
#include "services/AdBridge.h"

namespace {

constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
constexpr float kMusicVolume = 0.4f;
constexpr const char* kMusic = "LEVEL SCREEN.mp3";

constexpr std::array<const char*, 11> kPreloadedEffects = {
    "DancePlay1.mp3",    "DancePlay2.mp3",           "DancePlay3.mp3", "DancePlay4.mp3", "CarWash.mp3",
    "steam machine.mp3", "Sparkle-sound-effect.mp3", "Shower.mp3",     "sponge.mp3",     "cotton rub.mp3",
    "Airblow.mp3",
};

std::unique_ptr<GameApplication> g_application;

}  // namespace

void GameApplication::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    eng::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    connectPlaces();
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    if (!view) {
        // The raw view pointer is used after this local pointer is gone, so the code relies on the
        // director holding the view it was given.
        eng::Ptr<eng::GLView> made = eng::GLView::create("Glimmerpath");
        director->setOpenGLView(made.get());
        view = made.get();
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::EXACT_FIT);

    eng::Size frame = view->getFrameSize();
    setStartUpLayout(frame.width, frame.height);
    // Defaults are written before progress is loaded, so a first run reads keys that already
    // exist.
    writeFirstRunDefaults();
    loadProgress();

    eng::logf("Vantrel(tempScreenSize Height %f)", heightY);

    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->playBackgroundMusic(kMusic, true);
    audio->setBackgroundMusicVolume(kMusicVolume);
    AdBridge::Show_Banner_Bottom();
    for (const char* effect : kPreloadedEffects) audio->preloadEffect(effect);

    eng::log("a1....Main Screen Init...");
    director->runWithScene(createFirstScene().get());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    eng::Director* director = eng::Director::getInstance();
    director->stopAnimation();
    // Only the first background call records the pause. A second call in a row would find the
    // director paused by the first one, record true, and leave the game paused on return.
    if (!m_inBackground) m_pausedBeforeBackground = director->isPaused();
    m_inBackground = true;
    director->pause();
}

void GameApplication::applicationWillEnterForeground() {
    eng::Director* director = eng::Director::getInstance();
    director->startAnimation();
    // A foreground call with no background call before it also resumes.
    if (!m_inBackground || !m_pausedBeforeBackground) director->resume();
    m_inBackground = false;
    // With sound switched off the volume is left alone, so coming back does not undo the mute.
    if (isMusic == 1) eng::AudioEngine::getInstance()->setBackgroundMusicVolume(kMusicVolume);
}

void nativeStartupEntry() {
    eng::log("main: nativeStartupEntry");
    // The new object becomes current before the old one goes, so there is never a moment without
    // one and the old object cannot clear the new one's registration.
    auto next = std::make_unique<GameApplication>();
    g_application = std::move(next);
}

GameApplication* heldGameApplication() {
    return g_application.get();
}

void releaseGameApplication() {
    g_application.reset();
}
