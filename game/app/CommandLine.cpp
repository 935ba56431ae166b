#include "app/CommandLine.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>

#include "app/GameApplication.h"
#include "app/RandomPlay.h"
#include "app/Routes.h"
#include "app/SceneRegistry.h"
#include "app/Script.h"
#include "eng/base/FileUtils.h"
#include "eng/base/Log.h"
#include "eng/base/Platform.h"
#include "eng/base/Random.h"
#include "eng/base/SettingsStore.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/RecordingAudioBackend.h"
#include "eng/media/SdlAudioBackend.h"
#include "eng/render/Screenshot.h"
#include "eng/render/Window.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/testing/Harness.h"
#include "host/DesktopHost.h"
#include "services/AdBridge.h"

namespace {

constexpr double kDefaultHeadlessSeconds = 10;
constexpr const char* kStoreFile = "settings.sqlite";
constexpr eng::Color4B kBannerColour{40, 40, 40, 255};

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

bool parseFrame(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= kMaxFrameSide && h <= kMaxFrameSide;
}

std::string fmtWhole(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

std::string fmtSeconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", t);
    return buf;
}

// A second copy of the game on one data folder keeps its settings in memory (else the last one to
// save would undo the other's coins); the player hears of it once.
void warnIfStoreIsElsewhere(const eng::SettingsStore& store, const std::string& dataDir, std::ostream& err) {
    if (store.isUsedByAnotherProcess())
        err << "glimmerpath: warning: another copy of the game is using the data dir " << dataDir
            << "; this copy keeps its settings in memory only\n";
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

// Everything the options name, read and checked before anything starts.
struct Prepared {
    std::vector<ScriptCommand> script;
    const SceneEntry* scene = nullptr;
    std::string dataDir;
};

bool prepare(const CommandOptions& o, host::DesktopHost& host, Prepared& p, std::string& error) {
    if (!o.scene.empty()) {
        p.scene = findScene(o.scene);
        if (!p.scene) {
            error = "unknown scene \"" + o.scene + "\" (--list-scenes lists them)";
            return false;
        }
    }
    if (!o.script.empty()) {
        std::string text;
        if (!readWholeFile(o.script, text)) {
            error = "cannot read script \"" + o.script + "\"";
            return false;
        }
        if (!parseScript(text, o.script, p.script, error)) return false;
    }
    if (!o.hostConfig.empty() && !host.loadConfig(o.hostConfig, error)) return false;
    std::error_code ec;
    if (!o.resources.empty() && !std::filesystem::is_directory(o.resources, ec)) {
        error = "resource folder \"" + o.resources + "\" does not exist";
        return false;
    }
    if (o.dataDir.empty()) {
        p.dataDir = eng::FileUtils().getWritablePath();  // the user's data folder
    } else {
        std::filesystem::create_directories(o.dataDir, ec);
        if (!std::filesystem::is_directory(o.dataDir, ec)) {
            error = "cannot use data folder \"" + o.dataDir + "\"";
            return false;
        }
        p.dataDir = o.dataDir;
    }
    return true;
}

// The run's events on its output, one a line: log lines and scene changes, and with --trace the
// sounds, music, host calls, stored keys, message boxes and opened addresses. Each line is flushed
// at once, so a run killed by a timeout still shows everything it did. It takes the log as soon as
// it is made (so a store opened next reports through it too) and gives it back when it goes.
class EventPrinter {
public:
    EventPrinter(std::ostream& out, bool trace)
        : m_out(out), m_trace(trace), m_previousLog(eng::setLogSink([this](const std::string& line) {
              print("log " + line);
              if (InvariantWatch* watch = m_watch) watch->logLine(line);
          })) {}
    EventPrinter(const EventPrinter&) = delete;
    EventPrinter& operator=(const EventPrinter&) = delete;
    ~EventPrinter() {
        detachTrace();
        eng::setLogSink(std::move(m_previousLog));
        m_out.flush();
    }

    /// The run's checks hear every log line, trace line and store write from here on.
    void setWatch(InvariantWatch* watch) { m_watch = watch; }

    /// What to hand the director (or the harness) as its scene-change observer; `clock` gives the
    /// game time the lines show.
    [[nodiscard]] std::function<void(eng::Scene*)> sceneObserver(std::function<double()> clock) {
        m_clock = std::move(clock);
        return [this](eng::Scene* s) { sceneChanged(s); };
    }

    /// The trace lines, until detachTrace(): without --trace only the host is quieted. `audio` may be
    /// null where sounds are not recorded (the window plays them).
    void attachTrace(host::DesktopHost& host, eng::SettingsStore& store, eng::RecordingAudioBackend* audio) {
        m_host = &host;
        // The store and the game's own trace lines also reach the checks, traced or not.
        m_store = &store;
        store.setObserver([this](const std::string& key, const std::string& value) {
            if (m_trace) print("store " + key + " = " + value);
            if (InvariantWatch* watch = m_watch) watch->stored(key, value);
        });
        m_traceSinkReplaced = true;
        m_previousTrace = eng::setTraceSink([this](const std::string& line) {
            if (m_trace) print(line.rfind(kCoinsPrefix, 0) == 0 ? line + at() : line);
            if (InvariantWatch* watch = m_watch) watch->traceLine(line);
        });
        if (!m_trace) {
            host.setTraceSink([](const std::string&) {});
            return;
        }
        host.setTraceSink([this](const std::string& line) { print(line); });
        if (audio) {
            m_audio = audio;
            audio->setListener([this](const eng::AudioRecord& r) {
                if (r.kind == eng::AudioCall::PlayEffect) print("sound " + r.file + at());
                if (r.kind == eng::AudioCall::PlayMusic) print("music " + r.file);
            });
        }
        m_handlersReplaced = true;
        m_previousMessages =
            eng::setMessageBoxHandler([this](const std::string& message, const std::string& title) {
                print("message " + title + ": " + message);
            });
        m_previousUrls = eng::setUrlHandler([this](const std::string& url) { print("url " + url); });
    }
    /// Undoes attachTrace(); call it before the store or the audio back end goes.
    void detachTrace() {
        if (m_host) m_host->setTraceSink(nullptr);
        if (m_store) m_store->setObserver(nullptr);
        if (m_traceSinkReplaced) eng::setTraceSink(std::move(m_previousTrace));
        m_traceSinkReplaced = false;
        if (m_audio) m_audio->setListener(nullptr);
        if (m_handlersReplaced) {
            eng::setMessageBoxHandler(std::move(m_previousMessages));
            eng::setUrlHandler(std::move(m_previousUrls));
        }
        m_host = nullptr;
        m_store = nullptr;
        m_audio = nullptr;
        m_handlersReplaced = false;
    }

private:
    void print(const std::string& line) {
        m_out << line << '\n';
        m_out.flush();
    }

    void sceneChanged(eng::Scene* scene) {
        // A transition is reported as the scene it leads to, once, when it starts.
        eng::Scene* shown = scene;
        if (auto* t = dynamic_cast<eng::TransitionScene*>(scene)) shown = t->getInScene();
        if (shown == m_lastShown) return;
        m_lastShown = shown;
        print("scene " + sceneDisplayName(scene) + at());
        if (InvariantWatch* watch = m_watch) watch->sceneChanged();
    }

    /// " at T s": the game time a scene change, a sound or a coin burst happened, so that a
    /// transcript pins when as well as what.
    [[nodiscard]] std::string at() const { return " at " + fmtSeconds(m_clock ? m_clock() : 0) + " s"; }
    /// The trace line of a coin burst, as the panel books it.
    static constexpr const char* kCoinsPrefix = "coins ";

    std::ostream& m_out;
    const bool m_trace;
    eng::LogSink m_previousLog;
    std::function<double()> m_clock;
    bool m_handlersReplaced = false;
    eng::MessageBoxHandler m_previousMessages;
    eng::UrlHandler m_previousUrls;
    host::DesktopHost* m_host = nullptr;
    eng::SettingsStore* m_store = nullptr;
    eng::RecordingAudioBackend* m_audio = nullptr;
    eng::Scene* m_lastShown = nullptr;
    bool m_traceSinkReplaced = false;
    eng::LogSink m_previousTrace;
    std::atomic<InvariantWatch*> m_watch{nullptr};
};

class HeadlessRun {
public:
    HeadlessRun(const CommandOptions& options, std::ostream& out, std::ostream& err)
        : m_options(options), m_out(out), m_err(err) {}

    int run(host::DesktopHost& host, const Prepared& prepared) {
        eng::testing::Harness::Options ho;
        ho.frameWidth = float(m_options.frameWidth);
        ho.frameHeight = float(m_options.frameHeight);
        ho.captureLog = false;
        ho.seed = m_options.seed;
        ho.dataDir = prepared.dataDir;
        ho.resourceRoot = m_options.resources;
        // Before the harness, so the store it opens reports a damaged or read-only file as a log line too.
        EventPrinter printer(m_out, m_options.trace);
        eng::testing::Harness h(ho);
        warnIfStoreIsElsewhere(h.store(), prepared.dataDir, m_err);
        InvariantWatch watch(h, m_err);
        if (m_options.randomInput > 0) printer.setWatch(&watch);
        printer.attachTrace(host, h.store(), &h.audio());
        AdBridge::setHostPort(&host);
        h.setSceneChangeObserver(printer.sceneObserver([&h] { return h.now(); }));

        nativeStartupEntry();
        GameApplication* app = heldGameApplication();
        app->initGLContextAttrs();
        app->applicationDidFinishLaunching();
        h.director()->mainLoop(0);
        std::optional<SceneStay> stay;
        if (prepared.scene && m_options.stay) {
            stay.emplace(h, *prepared.scene);
            stay->open();
        } else if (prepared.scene) {
            h.director()->replaceScene(prepared.scene->create().get());
            h.director()->mainLoop(0);
        }

        int code = kExitDone;
        for (const ScriptCommand& c : prepared.script) {
            if (h.director()->isEnded()) break;
            code = perform(h, *app, c);
            if (code != kExitDone) break;
        }
        if (code == kExitDone) {
            playRandomly(h, m_options.randomInput, m_options.seed, watch, stay ? &*stay : nullptr);
            double seconds = m_options.seconds < 0 ? kDefaultHeadlessSeconds : m_options.seconds;
            while (h.now() + eng::testing::Harness::kFrameStep / 2 < seconds && !h.director()->isEnded())
                h.step();
            watch.check();
            if (stay)
                m_out << "random: " << stay->name() << " opened " << stay->openings() << " times, "
                      << watch.earned() << " coins earned\n";
            if (watch.failures() > 0) code = kExitInvariantBroken;
        }

        printer.setWatch(nullptr);
        h.setSceneChangeObserver(nullptr);
        AdBridge::setHostPort(nullptr);
        releaseGameApplication();
        printer.detachTrace();
        return code;
    }

private:
    int perform(eng::testing::Harness& h, GameApplication& app, const ScriptCommand& c) {
        using Kind = ScriptCommand::Kind;
        switch (c.kind) {
            case Kind::Wait:
                h.advance(c.seconds);
                break;
            case Kind::Tap:
                h.tap(c.x1, c.y1);
                break;
            case Kind::Drag:
                drag(h, c);
                break;
            case Kind::Down:
                h.touchDown(c.finger, {c.x1, c.y1});
                break;
            case Kind::Move:
                h.touchMove(c.finger, {c.x1, c.y1});
                break;
            case Kind::Up:
                h.touchUp(c.finger, {c.x1, c.y1});
                break;
            case Kind::Back:
                h.back();
                break;
            case Kind::Pause:
                app.applicationDidEnterBackground();
                break;
            case Kind::Resume:
                app.applicationWillEnterForeground();
                break;
            case Kind::Screenshot:
                screenshot(c);
                break;
            case Kind::ExpectScene: {
                std::string running = sceneDisplayName(h.runningScene());
                if (running != c.text) {
                    m_err << "glimmerpath: " << m_options.script << ":" << c.line << ": expected scene "
                          << c.text << ", but " << running << " is running at " << fmtSeconds(h.now())
                          << " s\n";
                    return kExitExpectationFailed;
                }
                break;
            }
        }
        return kExitDone;
    }

    // One move a frame, each point made as it is needed: a long drag costs time, not memory.
    static void drag(eng::testing::Harness& h, const ScriptCommand& c) {
        const eng::Vec2 from{c.x1, c.y1}, to{c.x2, c.y2};
        h.touchDown(0, from);
        for (int i = 1; i <= c.moves; ++i) {
            h.touchMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(c.moves)));
            h.step();
        }
        h.touchUp(0, to);
    }

    void screenshot(const ScriptCommand& c) {
        if (!eng::saveScreenshot(c.text)) {
            m_err << "glimmerpath: warning: could not save screenshot " << c.text << "\n";
        }
    }

    const CommandOptions& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
};

int runWindow(const CommandOptions& o, host::DesktopHost& host, const Prepared& prepared, std::ostream& out,
              std::ostream& err) {
    eng::FileUtils::getInstance()->setWritablePath(prepared.dataDir);
    eng::FileUtils::getInstance()->setResourceRoot(
        o.resources.empty() ? eng::testing::Harness::defaultResourceRoot() : o.resources);
    eng::Random::seedAll(o.seed);
    // Real sound in the window; without an audio device the game runs silent.
    if (auto sound = eng::SdlAudioBackend::open())
        eng::AudioEngine::getInstance()->setBackend(std::move(sound));
    // With --trace the window prints its events as a headless run does (from before the store
    // opens); without, log lines stay on the error stream.
    std::optional<EventPrinter> printer;
    if (o.trace) printer.emplace(out, true);
    eng::SettingsStore store(eng::FileUtils::getInstance()->getWritablePath() + kStoreFile);
    warnIfStoreIsElsewhere(store, prepared.dataDir, err);
    eng::SettingsStore::setInstance(&store);
    eng::Director* director = eng::Director::getInstance();
    if (printer) {
        printer->attachTrace(host, store, nullptr);
        director->setSceneChangeObserver(
            printer->sceneObserver([director] { return director->getTotalTime(); }));
    }
    host.setBannerStrip([](int height) { eng::setBottomStrip(static_cast<float>(height), kBannerColour); });
    AdBridge::setHostPort(&host);
    nativeStartupEntry();
    if (prepared.scene) {
        // Queued now, run at the end of the first frame: right after the launch's first scene.
        const SceneEntry* entry = prepared.scene;
        eng::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
            [entry] { eng::Director::getInstance()->replaceScene(entry->create().get()); });
    }
    eng::WindowOptions wo;
    wo.width = o.frameWidth;
    wo.height = o.frameHeight;
    wo.seconds = o.seconds < 0 ? 0 : o.seconds;
    int code = eng::runWindow(*heldGameApplication(), wo);
    // Close the sound device while SDL is still up.
    eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
    AdBridge::setHostPort(nullptr);
    releaseGameApplication();
    if (printer) {
        director->setSceneChangeObserver(nullptr);
        printer->detachTrace();
    }
    eng::SettingsStore::setInstance(nullptr);
    return code;
}

}  // namespace

static_assert(kMaxFrameSide == 8192 && kMaxRunSeconds == 86400 && kMaxRandomInputEvents == 1000000,
              "the usage text states the maxima");

std::string usageText() {
    return "Usage: glimmerpath [OPTIONS]\n"
           "Runs the game in a window, or with --headless without a display.\n"
           "\n"
           "  --headless            run without a display, in steps of exactly 1/60 s\n"
           "  --seconds S           how long to run (headless default 10; at most 86400)\n"
           "  --seed N              seed of every random source (default 1)\n"
           "  --data-dir DIR        where the saved game lives (default $XDG_DATA_HOME/glimmerpath,\n"
           "                        else ~/.local/share/glimmerpath)\n"
           "  --resources DIR       the asset folder\n"
           "  --frame WxH           frame size in pixels (default 1024x768; at most 8192 a side)\n"
           "  --host-config FILE    host answers: `key = value` lines (areas, adsFrequency, bannerHeight)\n"
           "  --script FILE         headless: inputs to play, one command a line\n"
           "  --random-input N      headless: N random taps, drags, gestures and back keys, about half\n"
           "                        of them aimed at what can be touched, a quarter of those\n"
           "                        following the hint hand (at most 1000000)\n"
           "  --scene NAME          open a registered scene after the launch\n"
           "  --stay                with --scene and --random-input: open the scene afresh whenever\n"
           "                        play leaves it, in each state its openers give in turn\n"
           "  --list-scenes         print the registered scenes and stop\n"
           "  --trace               also print sounds, music, ads, host answers, stored keys,\n"
           "                        message boxes and opened addresses\n"
           "  --help                print this text and stop\n"
           "\n"
           "Script commands: wait S, tap X Y, drag X1 Y1 X2 Y2 [MOVES], down/move/up ID X Y, back,\n"
           "pause, resume, screenshot FILE, expect-scene NAME (design units; # starts a comment).\n"
           "Exit codes: 0 done, 2 bad options or unreadable files, 3 a failed expect-scene.\n";
}

bool parseCommandLine(const std::vector<std::string>& args, CommandOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--list-scenes") {
            o.listScenes = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!parseNumber(v, o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0 ||
                o.seconds > kMaxRunSeconds) {
                error = "--seconds needs a number of seconds from 0 to " + fmtWhole(kMaxRunSeconds) +
                        ", not \"" + v + "\"";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!parseNumber(v, o.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--random-input") {
            if (!value(v)) return false;
            if (!parseNumber(v, o.randomInput) || o.randomInput < 0 ||
                o.randomInput > kMaxRandomInputEvents) {
                error = "--random-input needs a count of events from 0 to " +
                        fmtWhole(kMaxRandomInputEvents) + ", not \"" + v + "\"";
                return false;
            }
        } else if (a == "--frame") {
            if (!value(v)) return false;
            if (!parseFrame(v, o.frameWidth, o.frameHeight)) {
                error = "--frame needs WIDTHxHEIGHT in pixels, each from 1 to " + fmtWhole(kMaxFrameSide) +
                        ", such as 1024x768, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
            // Empty would mean the user's real saved game: a script's unset variable must not reach it.
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder, not an empty name";
                return false;
            }
        } else if (a == "--resources") {
            if (!value(o.resources)) return false;
        } else if (a == "--host-config") {
            if (!value(o.hostConfig)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--stay") {
            o.stay = true;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    if (!o.headless && (!o.script.empty() || o.randomInput > 0)) {
        error = "--script and --random-input need --headless";
        return false;
    }
    if (o.stay && (o.scene.empty() || o.randomInput < 1)) {
        error = "--stay needs --scene and --random-input";
        return false;
    }
    return true;
}

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    connectPlaces();
    CommandOptions options;
    std::string error;
    if (!parseCommandLine(args, options, error)) {
        err << "glimmerpath: " << error << "\nTry 'glimmerpath --help'.\n";
        return kExitBadInput;
    }
    if (options.help) {
        out << usageText();
        return kExitDone;
    }
    if (options.listScenes) {
        for (const SceneEntry& e : sceneRegistry()) out << e.name << '\n';
        return kExitDone;
    }
    host::DesktopHost host;
    Prepared prepared;
    if (!prepare(options, host, prepared, error)) {
        err << "glimmerpath: " << error << "\n";
        return kExitBadInput;
    }
    if (options.headless) {
#ifdef __GLIBC__
        // A headless run (a script, one soak of many side by side) hands a large picture's
        // buffer back to the system when it lets go of it: left to itself, glibc raises that
        // threshold to the largest buffer freed so far and keeps the freed pictures' pages.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
        return HeadlessRun(options, out, err).run(host, prepared);
    }
    return runWindow(options, host, prepared, out, err);
}
