#pragma once
// The headless harness: a fresh director on a 1024 x 768 design space, a clock that steps exactly
// 1/60 s, fingers and the back key, finders over the running scene, and recorders for what the
// game says (log lines, sounds, message boxes, opened URLs). Each harness has its own settings
// store in a fresh temporary folder (or in a given data folder) and seeds every random source. Tests and
// `glimmerpath --headless` drive the game through it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/base/Platform.h"
#include "eng/base/SettingsStore.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/RecordingAudioBackend.h"
#include "eng/render/Label.h"

namespace eng::testing {

class Harness {
public:
    static constexpr double kFrameStep = 1.0 / 60.0;

    struct Options {
        float frameWidth = 1024;  ///< pixels
        float frameHeight = 768;
        bool captureLog = true;    ///< record log lines instead of printing them
        bool echoLog = false;      ///< also print recorded lines to stderr
        uint32_t seed = 1;         ///< seeds every random source
        std::string dataDir;       ///< writable path; empty: a temporary folder removed afterwards
        std::string resourceRoot;  ///< asset folder; empty: defaultResourceRoot()
    };

    Harness();
    /// The placeholder assets the build generates (the game's default resource root too).
    [[nodiscard]] static std::string defaultResourceRoot();
    explicit Harness(const Options& options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    [[nodiscard]] Director* director() const { return Director::getInstance(); }

    // --- scenes and time --------------------------------------------------------------------
    /// Runs the scene as the first (or next) scene and applies the change at once.
    void run(const Ptr<Scene>& scene);
    [[nodiscard]] Scene* runningScene() const { return director()->getRunningScene(); }
    /// One frame of exactly 1/60 s.
    void step();
    void steps(int frames);
    /// Runs frames until `seconds` of game time have passed (rounded to whole frames).
    void advance(double seconds);
    [[nodiscard]] double now() const { return m_clock; }

    // --- fingers (design units, y up) -------------------------------------------------------
    void touchDown(int id, Vec2 p);
    void touchMove(int id, Vec2 p);
    void touchUp(int id, Vec2 p);
    void touchCancel(int id);
    /// Down and up at one point, with no frame between.
    void tap(Vec2 p);
    void tap(float x, float y) { tap({x, y}); }
    /// Down at `from`, `moves` moves on the straight line to `to` with one frame after each, up at `to`.
    void drag(Vec2 from, Vec2 to, int moves = 10);
    /// Down, moves through every point (one frame after each), up at the last.
    void dragPath(const std::vector<Vec2>& points);
    /// The back key: pressed and released.
    void back();
    void key(KeyCode code);
    [[nodiscard]] bool isFingerDown(int id) const { return m_fingers.count(id) != 0; }

    // --- finders over the running scene -----------------------------------------------------
    [[nodiscard]] std::vector<Node*> findAll(const std::function<bool(Node*)>& pred) const;
    [[nodiscard]] Node* find(const std::function<bool(Node*)>& pred) const;
    [[nodiscard]] Sprite* findByPicture(const std::string& file) const;
    [[nodiscard]] std::vector<Sprite*> findAllByPicture(const std::string& file) const;
    /// Labels showing exactly `text`.
    [[nodiscard]] Label* findByLabel(const std::string& text) const;
    [[nodiscard]] std::vector<Label*> findAllByLabel(const std::string& text) const;
    [[nodiscard]] Node* findByTag(int tag) const;
    [[nodiscard]] Node* findByName(const std::string& name) const;
    [[nodiscard]] std::vector<Node*> findByClass(const std::string& className) const;
    /// A node's centre in world (design) space, for tapping it.
    [[nodiscard]] static Vec2 centreOf(const Node* node);
    /// Whether the node and all its ancestors are visible.
    [[nodiscard]] static bool isShown(const Node* node);

    // --- recorders --------------------------------------------------------------------------
    [[nodiscard]] const std::vector<std::string>& logLines() const { return *m_log; }
    [[nodiscard]] bool logged(const std::string& text) const;
    [[nodiscard]] size_t countLogged(const std::string& text) const;
    void clearLog() { m_log->clear(); }
    [[nodiscard]] RecordingAudioBackend& audio() const { return *m_audio; }
    /// Files of effects played so far, in order.
    [[nodiscard]] std::vector<std::string> soundsPlayed() const;
    [[nodiscard]] SettingsStore& store() const { return *m_store; }
    /// Closes and reopens the settings store on the same file, as a restart of the game would.
    void reopenStore();
    [[nodiscard]] const std::string& dataDir() const { return m_dataDir; }
    struct Message {
        std::string message, title;
    };
    [[nodiscard]] const std::vector<Message>& messages() const { return *m_messages; }
    [[nodiscard]] const std::vector<std::string>& urls() const { return *m_urls; }

private:
    void dispatch(EventDispatcher::TouchPhase phase, int id);

    Options m_options;
    double m_clock = 0;
    std::map<int, Ptr<Touch>> m_fingers;
    std::shared_ptr<std::vector<std::string>> m_log;
    LogSink m_previousSink;
    std::string m_dataDir;
    bool m_ownsDataDir = false;
    std::unique_ptr<SettingsStore> m_store;
    RecordingAudioBackend* m_audio = nullptr;
    std::shared_ptr<std::vector<Message>> m_messages;
    std::shared_ptr<std::vector<std::string>> m_urls;
    MessageBoxHandler m_previousMessageHandler;
    UrlHandler m_previousUrlHandler;
};

}  // namespace eng::testing
