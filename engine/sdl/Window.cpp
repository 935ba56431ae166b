#include "eng/render/Window.h"

#include <SDL.h>

#include <cmath>
#include <functional>
#include <map>

#include "KeptStart.h"
#include "SdlBackend.h"
#include "eng/base/Log.h"
#include "eng/base/Platform.h"
#include "eng/input/EventDispatcher.h"
#include "eng/input/Touch.h"
#include "eng/render/FrameFingerprint.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/scene/Director.h"
#include "eng/scene/GLView.h"
#include "eng/scene/Scheduler.h"

namespace eng {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kMouseFinger = 0;
constexpr int kMirrorFinger = 1;
constexpr int kFirstTouchFinger = 2;

SDL_Window* g_window = nullptr;  // the window runWindow runs
WindowFrames g_frames;           // what its frames did
bool g_everyFrameWhole = false;
float g_stripHeight = 0;
Color4B g_stripColour{40, 40, 40, 255};

class WindowLoop {
public:
    explicit WindowLoop(SDL_Window* w) : m_window(w) { SDL_GetWindowSize(w, &m_width, &m_height); }

    /// Window pixels (y down) to design units (y up), fitted exactly.
    [[nodiscard]] Vec2 toDesign(float x, float y) const {
        Size d = Director::getInstance()->getWinSize();
        return {x * d.width / static_cast<float>(m_width),
                d.height - y * d.height / static_cast<float>(m_height)};
    }

    void resized() {
        m_redraw = true;
        SDL_GetWindowSize(m_window, &m_width, &m_height);
        Director* d = Director::getInstance();
        d->setFrameSize(static_cast<float>(m_width), static_cast<float>(m_height));
        if (GLView* v = d->getOpenGLView())
            v->setFrameSize(static_cast<float>(m_width), static_cast<float>(m_height));
    }

    void finger(EventDispatcher::TouchPhase phase, int id, Vec2 p) {
        using P = EventDispatcher::TouchPhase;
        auto it = m_fingers.find(id);
        if (phase == P::Began) {
            if (it != m_fingers.end()) finger(P::Cancelled, id, p);
            it = m_fingers.emplace(id, make<Touch>(id, p)).first;
        } else if (it == m_fingers.end()) {
            return;
        } else if (!(it->second->getLocation() == p)) {
            it->second->moveTo(p);
        }
        Ptr<Touch> t = it->second;
        if (phase == P::Ended || phase == P::Cancelled) m_fingers.erase(it);
        Director::getInstance()->getEventDispatcher()->dispatchTouches(phase, {t.get()});
    }

    /// The mouse finger and, with Ctrl, its mirror about the centre.
    void mouse(EventDispatcher::TouchPhase phase, int x, int y) {
        Vec2 p = toDesign(static_cast<float>(x), static_cast<float>(y));
        Size d = Director::getInstance()->getWinSize();
        Vec2 mirror(d.width - p.x, d.height - p.y);
        bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
        finger(phase, kMouseFinger, p);
        // A mirror finger starts only with Ctrl; once down it follows the mouse until release.
        if (phase != EventDispatcher::TouchPhase::Began || ctrl) finger(phase, kMirrorFinger, mirror);
    }

    int touchId(SDL_FingerID f) {
        auto it = m_touchIds.find(f);
        if (it != m_touchIds.end()) return it->second;
        return m_touchIds[f] = kFirstTouchFinger + static_cast<int>(m_touchIds.size());
    }

    void handle(const SDL_Event& e, Application& app) {
        using P = EventDispatcher::TouchPhase;
        switch (e.type) {
            case SDL_QUIT:
                m_quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    m_redraw = true;
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !m_minimised) {
                    m_minimised = true;
                    app.applicationDidEnterBackground();
                }
                if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                    m_minimised) {
                    m_minimised = false;
                    app.applicationWillEnterForeground();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    mouse(P::Began, e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                    mouse(P::Moved, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    mouse(P::Ended, e.button.x, e.button.y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Size d = Director::getInstance()->getWinSize();
                Vec2 p(e.tfinger.x * d.width, d.height - e.tfinger.y * d.height);
                int id = touchId(e.tfinger.fingerId);
                P phase = e.type == SDL_FINGERDOWN ? P::Began : e.type == SDL_FINGERUP ? P::Ended : P::Moved;
                finger(phase, id, p);
                if (phase == P::Ended) m_touchIds.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE)
                    if (!e.key.repeat)
                        Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::KEY_BACK,
                                                                                   e.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }

    /// What the frame would change in what the window shows, from the drawing calls of the
    /// running scene against those of the last frame drawn: nothing (the very same calls: nothing
    /// moved, faded, changed picture or text), the box where they differ, or the whole window
    /// (also when the strip changed or the window was uncovered or resized since).
    FrameFingerprint::Damage damage() {
        Director* d = Director::getInstance();
        FrameFingerprint& now = m_prints[m_next];
        now.setTargetMaker(&sdl::sharedRenderer());
        now.beginFrame(d->getWinSize(), {0, 0, 0, 255});
        d->drawScene(now);
        now.endFrame();
        const uint64_t strip = std::hash<float>{}(g_stripHeight) ^
                               (uint64_t{g_stripColour.r} << 40 | uint64_t{g_stripColour.g} << 48 |
                                uint64_t{g_stripColour.b} << 56);
        FrameFingerprint::Damage change;  // the whole window
        if (!m_redraw && m_shown && strip == m_lastStrip)
            change = now.damageSince(m_prints[1 - m_next],
                                     {static_cast<float>(m_width), static_cast<float>(m_height)});
        m_lastStrip = strip;
        m_redraw = false;
        return change;
    }

    void fillStrip(sdl::SdlRenderer& r) const {
        if (g_stripHeight <= 0) return;
        int h = static_cast<int>(std::lround(g_stripHeight));
        r.fillWindowRect({0, m_height - h, m_width, h}, g_stripColour);
    }

    void present() {
        // An idle window does no work: a frame that would repeat the last is neither drawn nor
        // handed over (the loop still runs for input and timers); one where only a little moved
        // draws and hands over only the box around it.
        FrameFingerprint::Damage change = damage();
        if (g_everyFrameWhole) change = {};
        if (change.kind == FrameFingerprint::Damage::Kind::None) {
            ++g_frames.skipped;
            return;
        }
        m_next = 1 - m_next;  // this frame's calls are the last drawn from now on
        m_shown = true;
        sdl::SdlRenderer& r = sdl::sharedRenderer();
        if (r.drawsToWindow()) {
            // Drawn straight into the window's surface: presenting hands it over.
            if (change.kind == FrameFingerprint::Damage::Kind::Box) {
                const SDL_Rect box{change.x, change.y, change.width, change.height};
                sdl::renderFrame(r, true, &box);
                if (r.frameHeldWithin()) {
                    fillStrip(r);
                    r.presentWindowBox(box);
                    ++g_frames.partial;
                    return;
                }
            }
            m_keptStart.drawFrame(r, true, m_prints[1 - m_next], m_prints[m_next]);
            fillStrip(r);
            r.presentWindow();
            ++g_frames.whole;
            return;
        }
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        if (!surface) return;
        r.setMainSize(surface->w, surface->h);
        sdl::renderFrame(r);
        r.copyMainFrameTo(surface);
        if (g_stripHeight > 0) {
            int h = static_cast<int>(std::lround(g_stripHeight));
            SDL_Rect strip{0, surface->h - h, surface->w, h};
            SDL_FillRect(surface, &strip,
                         SDL_MapRGB(surface->format, g_stripColour.r, g_stripColour.g, g_stripColour.b));
        }
        SDL_UpdateWindowSurface(m_window);
        ++g_frames.whole;
    }

    [[nodiscard]] bool quit() const { return m_quit; }
    [[nodiscard]] bool minimised() const { return m_minimised; }

private:
    SDL_Window* m_window;
    int m_width = 0, m_height = 0;
    bool m_quit = false;
    bool m_minimised = false;
    FrameFingerprint m_prints[2];  // this frame's calls go into [m_next], the last drawn's are in the other
    int m_next = 0;
    sdl::KeptStart m_keptStart;  // whole frames put back the start they share with frames before
    uint64_t m_lastStrip = 0;
    bool m_redraw = true;  // the next frame is drawn whatever it holds
    bool m_shown = false;  // a frame was drawn
    std::map<int, Ptr<Touch>> m_fingers;
    std::map<SDL_FingerID, int> m_touchIds;
};

}  // namespace

WindowFrames windowFrames() {
    return g_frames;
}

bool readWindowPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    SDL_Surface* s = g_window ? SDL_GetWindowSurface(g_window) : nullptr;
    if (!s) return false;
    width = s->w;
    height = s->h;
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    if (SDL_ConvertPixels(width, height, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                          rgba.data(), width * 4) != 0)
        return false;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

void setDrawEveryFrameWhole(bool on) {
    g_everyFrameWhole = on;
}

void setBottomStrip(float heightPixels, Color4B colour) {
    g_stripHeight = heightPixels;
    g_stripColour = colour;
}

int runWindow(Application& app, const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logf("window: cannot start the video system (%s)", SDL_GetError());
        return 1;
    }
    app.initGLContextAttrs();
    // The frame is drawn in software; routing the window surface through an OpenGL texture (a
    // software GL on most desktops without a GPU driver) costs several times the CPU and memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        logf("window: cannot open a window (%s)", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    // The renderer draws into this window from now on; every texture is made after this.
    sdl::attachWindow(window);
    g_window = window;
    g_frames = {};
    WindowLoop loop(window);
    loop.resized();
    MessageBoxHandler previous =
        setMessageBoxHandler([window](const std::string& message, const std::string& title) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window);
        });
    int rc = app.applicationDidFinishLaunching() ? 0 : 1;
    Director* d = Director::getInstance();
    // Work off the engine thread (a picture being saved) comes back when it is done: a frame never
    // waits for it.
    d->getScheduler()->setWaitsForBackgroundWork(false);
    // The OS clock only paces the loop; the game itself always sees steps of exactly 1/60 s.
    const Uint64 ticksPerFrame = SDL_GetPerformanceFrequency() / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    long frames = 0;
    const long frameLimit = options.seconds > 0 ? std::lround(options.seconds / kStep) : -1;
    while (rc == 0 && !loop.quit() && !d->isEnded() && frames != frameLimit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) loop.handle(e, app);
        if (loop.quit()) break;
        if (!loop.minimised()) {
            d->mainLoop(kStep);
            loop.present();
        }
        ++frames;
        next += ticksPerFrame;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        } else if (now - next > ticksPerFrame * 10) {
            next = now;  // far behind (a debugger, a stall): do not rush to catch up
        }
    }
    if (!d->isEnded()) {
        d->end();
        d->mainLoop(0);
    }
    d->getScheduler()->setWaitsForBackgroundWork(true);
    setMessageBoxHandler(std::move(previous));
    sdl::attachWindow(nullptr);
    g_window = nullptr;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return rc;
}

}  // namespace eng
