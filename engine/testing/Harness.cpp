/*
 * Runs the engine under a program's control, with fixed time steps, made-up touches and recorders
 * in place of sound, message boxes and links. The constructor resets the shared engine objects and
 * installs its handlers, and the destructor puts the earlier handlers back, so two harnesses must
 * not overlap. Touch methods keep the fingers that are down in a map and send them through the
 * real dispatcher. Searches walk the running scene, and scene changes arrive through an observer
 * that records them with the harness's clock.
 */
#include "eng/testing/Harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "eng/base/FileUtils.h"
#include "eng/base/Random.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Label.h"
#include "eng/render/TextureCache.h"

namespace eng::testing {
namespace {
/// Nodes of class T in the running scene that satisfy `pred`.
template <class T, class Pred>
std::vector<T*> findAllOf(const Harness& h, Pred pred) {
    std::vector<T*> out;
    // The predicate lets through only nodes that are a T, which the static cast below depends on.
    for (Node* n : h.findAll([&](Node* n) {
             auto* t = dynamic_cast<T*>(n);
             return t && pred(t);
         }))
        out.push_back(static_cast<T*>(n));
    return out;
}
}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(const Options& options)
    : m_options(options),
      m_log(std::make_shared<std::vector<std::string>>()),
      m_messages(std::make_shared<std::vector<Message>>()),
      m_urls(std::make_shared<std::vector<std::string>>()) {
    // Comes before the pointer is taken, so that all set-up goes to the fresh director.
    Director::reset();
    Director* d = director();
    d->setDesignResolutionSize(1024, 768);
    d->setFrameSize(options.frameWidth, options.frameHeight);
    d->setSceneChangeObserver([this](Scene* scene) { sceneChanged(scene); });
    if (options.captureLog) {
        // The sink shares ownership of the list and does not capture the harness, so a line logged
        // late still has somewhere to go.
        auto sink = m_log;
        bool echo = options.echoLog;
        m_previousSink = setLogSink([sink, echo](const std::string& line) {
            sink->push_back(line);
            if (echo) std::fprintf(stderr, "%s\n", line.c_str());
        });
    }
    Random::seedAll(options.seed);

    if (options.dataDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "glimmerpath-XXXXXX").string();
        // mkdtemp fills in the X's in place and returns null on failure. Then the harness does not
        // own a directory, and the destructor deletes nothing.
        if (char* made = mkdtemp(tmpl.data())) {
            m_dataDir = made;
            m_ownsDataDir = true;
        }
    } else {
        m_dataDir = options.dataDir;
    }
    // Must come before reopenStore, which builds the path of its database from the writable
    // directory.
    FileUtils::getInstance()->setWritablePath(m_dataDir);
    FileUtils::getInstance()->setResourceRoot(options.resourceRoot.empty() ? defaultResourceRoot()
                                                                           : options.resourceRoot);
    // Pictures cached under another root (or by an earlier test) must not leak into this run.
    TextureCache::getInstance()->removeAllTextures();
    installSdlBackend();
    reopenStore();

    auto backend = std::make_unique<RecordingAudioBackend>();
    // The audio engine owns the backend; this plain pointer is kept to read its records and is
    // valid until another backend is set.
    m_audio = backend.get();
    AudioEngine::getInstance()->setBackend(std::move(backend));
    AudioEngine::getInstance()->setBackgroundMusicVolume(1);
    AudioEngine::getInstance()->setEffectsVolume(1);

    auto messages = m_messages;
    m_previousMessageHandler =
        setMessageBoxHandler([messages](const std::string& message, const std::string& title) {
            messages->push_back({message, title});
        });
    auto urls = m_urls;
    m_previousUrlHandler = setUrlHandler([urls](const std::string& url) { urls->push_back(url); });
}

void Harness::reopenStore() {
    if (m_store) {
        // The old store is taken out of use and closed before the same file is opened again. What
        // is read afterwards comes from the file, as after a restart.
        SettingsStore::setInstance(nullptr);
        m_store.reset();
    }
    std::string dir = FileUtils::getInstance()->getWritablePath();
    m_store = std::make_unique<SettingsStore>(dir + "settings.sqlite");
    SettingsStore::setInstance(m_store.get());
}

std::vector<std::string> Harness::soundsPlayed() const {
    return soundsSince(0);
}

std::vector<std::string> Harness::soundsSince(size_t mark) const {
    const std::vector<AudioRecord>& records = m_audio->getRecords();
    // A mark beyond the end means the records were cleared since it was taken, so all of them
    // count. With five records, mark 3 looks at the last two.
    if (mark > records.size()) mark = 0;
    std::vector<std::string> out;
    for (size_t i = mark; i < records.size(); ++i)
        if (records[i].kind == AudioCall::PlayEffect) out.push_back(records[i].file);
    return out;
}

std::vector<std::string> Harness::effectsPlaying() const {
    // Ids are handed out in order, so ascending ids are the order the effects started in.
    std::map<unsigned int, std::string> files;
    // The list of playing effects holds only ids, so the file names are looked up in the records
    // of their starts.
    for (const AudioRecord& r : m_audio->getRecords())
        if (r.kind == AudioCall::PlayEffect) files[r.id] = r.file;
    std::vector<std::string> out;
    for (unsigned int id : m_audio->getPlayingEffects()) out.push_back(files[id]);
    return out;
}

bool Harness::isEffectPlaying(const std::string& file) const {
    auto playing = effectsPlaying();
    return std::find(playing.begin(), playing.end(), file) != playing.end();
}

void Harness::sceneChanged(Scene* scene) {
    Scene* shown = scene;
    // A transition counts as the scene it leads to. When it later hands over, scene and depth are
    // the same as before and no second entry is made.
    if (auto* t = dynamic_cast<TransitionScene*>(scene)) shown = t->getInScene();
    size_t depth = director()->getSceneStackSize();
    // A transition handing over to the scene it led to is not a change of its own.
    if (shown != m_lastShown || depth != m_lastDepth) {
        using Kind = SceneChange::Kind;
        // The depth of the scene stack tells the kind: from 1 to 2 is a push, from 2 to 1 a pop,
        // and an equal depth a replacement. With no scene shown before, it is a run.
        Kind kind = !m_lastShown          ? Kind::Run
                    : depth > m_lastDepth ? Kind::Push
                    : depth < m_lastDepth ? Kind::Pop
                                          : Kind::Replace;
        std::string name;
        if (m_sceneNamer) {
            name = m_sceneNamer(shown);
        } else if (shown) {
            name = shown->getName().empty() ? shown->getClassName() : shown->getName();
        }
        m_sceneChanges.push_back({kind, std::move(name), m_clock, depth});
        m_lastShown = shown;
        m_lastDepth = depth;
    }
    // Called for every change, also for the handovers left out of the list, and with the
    // transition itself rather than its target.
    if (m_sceneObserver) m_sceneObserver(scene);
}

Harness::~Harness() {
    m_fingers.clear();
    // The observer captures this harness, so it is removed before the director takes its scenes
    // down.
    director()->setSceneChangeObserver(nullptr);
    Director::destroyInstance();
    AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>());
    // The store outlives the director, so scenes can still reach their settings while they are
    // destroyed. The global pointer is cleared before the store goes.
    SettingsStore::setInstance(nullptr);
    m_store.reset();
    setMessageBoxHandler(m_previousMessageHandler);
    setUrlHandler(m_previousUrlHandler);
    if (m_options.captureLog) setLogSink(m_previousSink);
    if (m_ownsDataDir) {
        std::error_code ec;
        // The form with an error code does not throw for a file it cannot delete, which in a
        // destructor would end the program.
        std::filesystem::remove_all(m_dataDir, ec);
    }
}

void Harness::run(const Ptr<Scene>& scene) {
    Director* d = director();
    if (d->getRunningScene()) {
        d->replaceScene(scene);
    } else {
        d->runWithScene(scene);
    }
    // A frame of zero length lets the director act on the new scene without moving the clock.
    d->mainLoop(0);
}

void Harness::step() {
    // The clock reads the frame's end time while the frame runs, as callbacks expect.
    m_clock += kFrameStep;
    tell(Input::Kind::Frame);
    director()->mainLoop(kFrameStep);
}

void Harness::steps(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void Harness::advance(double seconds) {
    // Rounds to whole frames, so a quotient just under a whole number does not lose a frame. Less
    // than half a frame advances nothing.
    int frames = static_cast<int>(std::llround(seconds / kFrameStep));
    steps(frames);
}

bool Harness::advanceUntil(const std::function<bool()>& condition, double maxSeconds) {
    int frames = static_cast<int>(std::llround(maxSeconds / kFrameStep));
    // The condition is tested before the first frame and after the last one: a limit of 0 tests it
    // once and runs no frame.
    for (int i = 0;; ++i) {
        if (condition()) return true;
        if (i >= frames) return false;
        step();
    }
}

void Harness::dispatch(EventDispatcher::TouchPhase phase, int id) {
    auto it = m_fingers.find(id);
    if (it == m_fingers.end()) return;
    // Holds the touch during the dispatch, since a handler may call back into the harness and
    // erase the finger.
    Ptr<Touch> touch = it->second;
    director()->getEventDispatcher()->dispatchTouches(phase, {touch.get()});
}

void Harness::touchDown(int id, Vec2 p) {
    tell(Input::Kind::Down, id, p);
    // A finger put down twice has its first touch cancelled, so listeners are not left with one
    // that never ends.
    if (m_fingers.count(id)) touchCancel(id);
    m_fingers[id] = make<Touch>(id, p);
    dispatch(EventDispatcher::TouchPhase::Began, id);
}

void Harness::touchMove(int id, Vec2 p) {
    tell(Input::Kind::Move, id, p);
    auto it = m_fingers.find(id);
    if (it == m_fingers.end()) return;
    it->second->moveTo(p);
    dispatch(EventDispatcher::TouchPhase::Moved, id);
}

// Moves several fingers in one event, as a pinch needs. All are moved before the dispatch, so a
// handler that looks at both sees their new places. Fingers that are not down are skipped, and
// with none left nothing is sent.
void Harness::touchMoveTogether(const std::vector<std::pair<int, Vec2>>& moves) {
    std::vector<Ptr<Touch>> moved;
    for (const auto& [id, p] : moves) {
        auto it = m_fingers.find(id);
        if (it == m_fingers.end()) continue;
        it->second->moveTo(p);
        moved.push_back(it->second);
    }
    if (moved.empty()) return;
    std::vector<Touch*> touches;
    for (const Ptr<Touch>& t : moved) touches.push_back(t.get());
    director()->getEventDispatcher()->dispatchTouches(EventDispatcher::TouchPhase::Moved, touches);
}

void Harness::touchUp(int id, Vec2 p) {
    tell(Input::Kind::Up, id, p);
    auto it = m_fingers.find(id);
    if (it == m_fingers.end()) return;
    if (!(it->second->getLocation() == p)) it->second->moveTo(p);
    dispatch(EventDispatcher::TouchPhase::Ended, id);
    // Erased only after the dispatch, which looks the finger up by its id.
    m_fingers.erase(id);
}

void Harness::touchCancel(int id) {
    dispatch(EventDispatcher::TouchPhase::Cancelled, id);
    m_fingers.erase(id);
}

void Harness::tap(Vec2 p, int framesHeld) {
    touchDown(0, p);
    // At least one frame runs between down and up, so the pressed state is seen by a frame.
    steps(std::max(1, framesHeld));
    touchUp(0, p);
}

void Harness::drag(Vec2 from, Vec2 to, int moves) {
    std::vector<Vec2> points{from};
    moves = std::max(1, moves);
    // From (0, 0) to (100, 0) in 4 moves the finger stops at 25, 50, 75 and 100. The cast matters:
    // dividing two integers would give 0 until the last move.
    for (int i = 1; i <= moves; ++i) points.push_back(from + (to - from) * (static_cast<float>(i) / moves));
    dragPath(points);
}

void Harness::dragPath(const std::vector<Vec2>& points) {
    if (points.empty()) return;
    touchDown(0, points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        // Each move gets its own frame, so scrolling and highlights update along the way as they
        // would under a real finger.
        touchMove(0, points[i]);
        step();
    }
    touchUp(0, points.back());
}

void Harness::back() {
    key(KeyCode::KEY_BACK);
}

void Harness::key(KeyCode code) {
    if (code == KeyCode::KEY_BACK) tell(Input::Kind::Back);
    // Press and release follow each other with no frame between them.
    director()->getEventDispatcher()->dispatchKey(code, true);
    director()->getEventDispatcher()->dispatchKey(code, false);
}

namespace {
// Puts a node ahead of its children, so find and its relatives return the outermost match first.
// The predicate must not change the tree, because the child lists are walked in place.
void walk(Node* n, const std::function<bool(Node*)>& pred, std::vector<Node*>& out) {
    if (pred(n)) out.push_back(n);
    for (const auto& c : n->getChildren()) walk(c.get(), pred, out);
}
}  // namespace

std::vector<Node*> Harness::findAll(const std::function<bool(Node*)>& pred) const {
    std::vector<Node*> out;
    if (Scene* s = runningScene()) {
        // During a transition only the incoming scene is searched, so nodes of the outgoing one
        // are not found.
        if (auto* t = dynamic_cast<TransitionScene*>(s)) s = t->getInScene();
        walk(s, pred, out);
    }
    return out;
}

Node* Harness::find(const std::function<bool(Node*)>& pred) const {
    auto all = findAll(pred);
    return all.empty() ? nullptr : all.front();
}

Sprite* Harness::findByPicture(const std::string& file) const {
    auto all = findAllByPicture(file);
    return all.empty() ? nullptr : all.front();
}

std::vector<Sprite*> Harness::findAllByPicture(const std::string& file) const {
    // The name must match in full, exactly as the sprite reports it.
    return findAllOf<Sprite>(*this, [&](Sprite* s) { return s->getFileName() == file; });
}

std::string Harness::defaultResourceRoot() {
#ifdef GP_GENERATED_RESOURCES
    return GP_GENERATED_RESOURCES;
#else
    return ".";
#endif
}

Label* Harness::findByLabel(const std::string& text) const {
    auto all = findAllByLabel(text);
    return all.empty() ? nullptr : all.front();
}

std::vector<Label*> Harness::findAllByLabel(const std::string& text) const {
    return findAllOf<Label>(*this, [&](Label* l) { return l->getString() == text; });
}

Node* Harness::findByTag(int tag) const {
    return find([tag](Node* n) { return n->getTag() == tag; });
}

Node* Harness::findByName(const std::string& name) const {
    return find([&](Node* n) { return n->getName() == name; });
}

std::vector<Node*> Harness::findByClass(const std::string& className) const {
    return findAll([&](Node* n) { return className == n->getClassName(); });
}

Vec2 Harness::centreOf(const Node* node) {
    Size s = node->getContentSize();
    // The centre is taken in the node's own space and then converted, so scale, rotation and the
    // parents' transforms are counted. The result can go straight to tap.
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

bool Harness::isShown(const Node* node) {
    // Looks at the visible flags up to the root only; a node that is transparent or outside the
    // screen still counts as shown.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Harness::logged(const std::string& text) const {
    return countLogged(text) > 0;
}

size_t Harness::countLogged(const std::string& text) const {
    size_t n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one. With log capture off
    // the result is 0.
    for (const auto& l : *m_log)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace eng::testing
