#pragma once
// The headless harness: a fresh director on a 1024 x 768 design space, a clock that steps exactly
// 1/60 s, fingers and the back key, finders over the running scene, and recorders for what the
// game says (log lines, sounds, message boxes, opened URLs, scene changes). Each harness has its
// own settings store in a fresh temporary folder (or in a given data folder) and seeds every
// random source. Tests and `glimmerpath --headless` drive the game through it. One harness at a
// time: making one resets the process's director.
//
// Two ways to touch. The raw calls (touchDown, tap, drag by point) deliver whatever they are told.
// The checked calls (tapNode, dragNode, rub) first ask reach() whether a child could touch that
// node at all and, if not, touch nothing and return the reason; tests/ turns that into a test
// failure at the caller's line.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
    /// Runs frames until `condition` holds (checked before the first frame and after each), for at
    /// most `maxSeconds`. True when it held; false when the time ran out.
    bool advanceUntil(const std::function<bool()>& condition, double maxSeconds);
    [[nodiscard]] double now() const { return m_clock; }

    // --- raw fingers (design units, y up) ---------------------------------------------------
    void touchDown(int id, Vec2 p);
    void touchMove(int id, Vec2 p);
    /// Several fingers move in one event, as a device reports fingers moving together; fingers
    /// that are not down are left out.
    void touchMoveTogether(const std::vector<std::pair<int, Vec2>>& moves);
    void touchUp(int id, Vec2 p);
    void touchCancel(int id);
    /// Down, `framesHeld` frames (at least 1, as no finger lifts within the frame it landed in),
    /// then up at the same point. A scene change asked for in the began handler has happened by
    /// the lift; one asked for in the ended handler happens at the end of the next frame.
    void tap(Vec2 p, int framesHeld = 1);
    void tap(float x, float y) { tap({x, y}); }
    /// Down at `from`, `moves` moves on the straight line to `to` with one frame after each, up at `to`.
    void drag(Vec2 from, Vec2 to, int moves = 10);
    /// Down, moves through every point (one frame after each), up at the last.
    void dragPath(const std::vector<Vec2>& points);
    /// The back key: pressed and released.
    void back();
    void key(KeyCode code);
    [[nodiscard]] bool isFingerDown(int id) const { return m_fingers.count(id) != 0; }

    // --- touching as a child does -----------------------------------------------------------
    /// Whether a child could put a finger on a node, and where. [[nodiscard]] so a refusal is
    /// never dropped silently.
    struct [[nodiscard]] TouchResult {
        bool ok = false;
        std::string problem;  ///< why not, naming the node: empty when ok
        Vec2 point;           ///< where the finger goes down (world space)
        explicit operator bool() const { return ok; }
    };
    /// A child cannot touch a node that is missing, outside the running scene, hidden (itself or
    /// an ancestor), fully transparent, at scale 0 (itself or an ancestor), off screen, or covered
    /// where the finger would land by another node whose listener would claim and swallow the
    /// touch first: an enabled widget that accepts it there, a menu with an item there, or a layer
    /// with swallowing touch handlers that shows something there. Nor while input is switched off.
    /// The finger lands at the centre of the node's on-screen part, or at `at` (in the node's own
    /// space). Listeners added straight to the event dispatcher are not seen.
    TouchResult reach(const Node* node, std::optional<Vec2> at = {}) const;
    /// The nodes a child's finger might aim at in the shown scene, in tree order: shown (with
    /// every ancestor), painting something of some area, and with a touch listener the harness can
    /// see on them or on an ancestor. reach() says whether a finger can land on one now.
    [[nodiscard]] std::vector<Node*> touchTargets() const;

    struct TapOptions {
        int framesHeld = 1;        ///< frames between down and up (at least 1)
        std::optional<Vec2> at{};  ///< a point in the node's own space instead of its centre
    };
    /// A tap on the node if reach() allows it; otherwise nothing happens.
    TouchResult tapNode(const Node* node, const TapOptions& options);
    TouchResult tapNode(const Node* node);
    /// Down on the node (as tapNode), `moves` moves to `to` with one frame after each, up there.
    /// `to` must be on screen.
    TouchResult dragNode(const Node* node, Vec2 to, int moves = 10);
    /// The same, dropping at the centre of `onto`'s on-screen part (which must be shown, but may be
    /// covered: a drop needs no listener of its own).
    TouchResult dragNode(const Node* node, const Node* onto, int moves = 10);

    struct RubOptions {
        int moves = 30;              ///< touch moves over the node, one frame after each
        int rows = 3;                ///< rows of the scrub, top to bottom, each the other way across
        const Node* from = nullptr;  ///< press on this node first (a tool), checked as tapNode
                                     ///< does, instead of on the rubbed node
        bool press = true;           ///< false: carry on with finger 0 already down
        bool lift = true;            ///< lift the finger at the end
    };
    /// Scrubs finger 0 to and fro over the node's box in rows, inset from its edges, every move
    /// inside the node, so a test can count exact moves ("48 moves leave it at 15, the 49th
    /// clears it"). The finger goes down on the node, or on `from` and then straight into the
    /// scrub. Refused like tapNode (covers count only where the finger goes down), and when the
    /// node has no area or the scrub would leave the screen.
    TouchResult rub(const Node* node, const RubOptions& options);
    TouchResult rub(const Node* node);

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
    /// A short description for messages: class, picture or text, name and tag.
    [[nodiscard]] static std::string describe(const Node* node);

    // --- recorders --------------------------------------------------------------------------
    [[nodiscard]] const std::vector<std::string>& logLines() const { return *m_log; }
    [[nodiscard]] bool logged(const std::string& text) const;
    [[nodiscard]] size_t countLogged(const std::string& text) const;
    void clearLog() { m_log->clear(); }

    [[nodiscard]] RecordingAudioBackend& audio() const { return *m_audio; }
    /// Files of effects played so far, in order.
    [[nodiscard]] std::vector<std::string> soundsPlayed() const;
    /// A mark in the sound record, for soundsSince().
    [[nodiscard]] size_t soundMark() const { return m_audio->getRecords().size(); }
    /// Files of effects played since the mark, in order (all of them if the record was cleared).
    [[nodiscard]] std::vector<std::string> soundsSince(size_t mark) const;
    /// Files of the effects playing now (not yet stopped), in the order they started.
    [[nodiscard]] std::vector<std::string> effectsPlaying() const;
    [[nodiscard]] bool isEffectPlaying(const std::string& file) const;

    [[nodiscard]] SettingsStore& store() const { return *m_store; }
    /// Closes and reopens the settings store on the same file, as a restart of the game would.
    void reopenStore();
    [[nodiscard]] const std::string& dataDir() const { return m_dataDir; }

    struct Message {
        std::string message, title;
    };
    /// Message boxes shown, in order.
    [[nodiscard]] const std::vector<Message>& messages() const { return *m_messages; }
    /// Addresses opened, in order.
    [[nodiscard]] const std::vector<std::string>& urls() const { return *m_urls; }

    /// One change of the scene shown. A change through a transition is recorded once, when the
    /// transition starts, under the scene it leads to.
    struct SceneChange {
        enum class Kind { Run, Replace, Push, Pop };
        Kind kind;
        std::string name;  ///< from the scene namer
        double time;       ///< now() when it happened
        size_t depth;      ///< scenes on the stack afterwards
    };
    [[nodiscard]] const std::vector<SceneChange>& sceneChanges() const { return m_sceneChanges; }
    /// Names scenes in the record; by default a scene's own name, else its class name.
    void setSceneNamer(std::function<std::string(Scene*)> namer) { m_sceneNamer = std::move(namer); }
    /// Also called with the scene now running after every change, as the director reports it
    /// (the director has room for one observer, which the harness keeps for its record).
    void setSceneChangeObserver(std::function<void(Scene*)> observer) {
        m_sceneObserver = std::move(observer);
    }

    /// One thing a script of `--headless` can say, as the harness was told it: a frame stepped, a
    /// finger down, moved or lifted (one finger at a time), or the back key.
    struct Input {
        enum class Kind { Frame, Down, Move, Up, Back };
        Kind kind = Kind::Frame;
        int finger = 0;
        Vec2 point;  ///< design units, y up
    };
    /// Called with every frame stepped and every such input, the checked calls' included, so that a
    /// test can write down what it played. Fingers moved together and cancelled are not told.
    void setInputObserver(std::function<void(const Input&)> observer) {
        m_inputObserver = std::move(observer);
    }

private:
    void dispatch(EventDispatcher::TouchPhase phase, int id);
    void sceneChanged(Scene* scene);
    void tell(Input::Kind kind, int finger = 0, Vec2 p = {}) const {
        if (m_inputObserver) m_inputObserver(Input{kind, finger, p});
    }
    /// reach() with its parts: `at` is a world point when given; covers are looked for only when
    /// `checkCover` is set.
    TouchResult reachAt(const Node* node, std::optional<Vec2> worldAt, bool checkCover) const;
    [[nodiscard]] Scene* shownScene() const;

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

    std::vector<SceneChange> m_sceneChanges;
    std::function<std::string(Scene*)> m_sceneNamer;
    std::function<void(Scene*)> m_sceneObserver;
    std::function<void(const Input&)> m_inputObserver;
    const Scene* m_lastShown = nullptr;  // compared only, never followed
    size_t m_lastDepth = 0;
};

}  // namespace eng::testing
