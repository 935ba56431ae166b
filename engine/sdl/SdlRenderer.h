#pragma once
// The SDL implementation of Renderer. One software SDL renderer draws everything: the main frame,
// render textures and the layers a stencil needs. Headless, the main frame is a target texture;
// with a window the renderer belongs to the window and a window frame is drawn straight into the
// window's own surface, so presenting it is a hand-over, not a copy. Screenshots still draw into
// the target texture. Both are drawn by the same code into 32-bit pixels of one layout, so they
// hold the same pixels.
//
// Blend functions SDL offers are used as they are; any other (erasing, masking) is computed on
// the CPU over the affected pixels, so every combination of factors draws correctly.
//
// A stencil's mask is drawn only when its calls differ from those of a mask drawn lately: the
// shape it keeps (which pixels pass its threshold) is kept, and the content is combined with what
// lies beneath only where that shape lets it through.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PictureSampler.h"
#include "RowBlend.h"
#include "eng/render/Renderer.h"
#include "eng/render/Texture.h"

namespace eng::sdl {

struct SdlTexture;

/// Where a picture is not wholly opaque: the box of its pixels with alpha below 255 (pixels of
/// the picture, y down; empty when every pixel is opaque). Outside it, drawing with ordinary
/// transparency is a plain copy.
struct SeeThrough {
    bool known = false;  // measured (a picture of 32-bit pixels)
    SDL_Rect box{};
};

/// The see-through box of 32-bit pixels, rows `pitchPixels` apart (`alphaMask` picks a pixel's
/// alpha; 0: there is none, so every pixel is opaque).
[[nodiscard]] SeeThrough seeThroughOf(const uint32_t* pixels, int width, int height, int pitchPixels,
                                      uint32_t alphaMask);

/// A picture's pixels kept on our side (ARGB, row after row, `width` a row; only the first when
/// every row is the same, as in a flat blocker: `oneRow`) and the layout SDL holds them in, so
/// that blending it can be done by our own loop (SdlRenderer::setOwnBlending); empty when not
/// worth keeping.
struct OwnPixels {
    std::vector<uint32_t> pixels;
    int width = 0;
    bool oneRow = false;
    HeldLayout held = HeldLayout::Argb;
    uint32_t version = 0;  // of the picture's pixels they were read at
};

/// A picture drawn at a scale that holds, scaled once: its part of the picture, the size it is
/// drawn at, and the copy (made once the same request came two frames running).
struct ScaledCopy {
    SDL_Rect from{};
    int width = 0, height = 0;
    /// The part of the scaled picture it holds (pixels from its top left corner): all of it, or
    /// for an upright picture reaching past what can be seen, the part that shows.
    SDL_Rect part{};
    bool turned = false;   // made for a turned or flipped copy (in our layout, not the picture's)
    uint32_t version = 0;  // of the picture's pixels
    uint64_t lastFrame = 0;
    SDL_Texture* copy = nullptr;
    SeeThrough seeThrough;  // of the copy
    OwnPixels own;          // of the copy

    /// For a picture turned once: its turn (degrees, neither 0 nor a quarter turn) and flips, and
    /// the size it is drawn at before it is turned, as SDL is given it (its middle is what it turns
    /// about); `part` is then where the turned picture lies from the drawn box's whole-pixel corner.
    double turn = 0;
    int flip = 0;
    float drawnW = 0, drawnH = 0;
    bool inKeptFrame = false;  // asked for by the calls a kept frame start stands in for
};

/// A turned or skewed picture laid out by our own sampler (see PictureSampler.h): the part of the
/// picture it was read from (`pixels` holds that part, ARGB, when `layout` is empty) or one
/// layout of it, the box of the target it covers and the sampled pixels of that box in `copy`.
struct SampledCopy {
    SDL_Rect from{};
    uint32_t version = 0;  // of the picture's pixels
    uint64_t lastFrame = 0;
    uint64_t lastUse = 0;  // counts every draw, frames or not (render textures painted between them)
    std::vector<uint32_t> pixels;
    bool laidOut = false;
    double layout[6]{};  // the picture-to-target map it was sampled by
    bool smooth = true;
    SDL_Rect box{};
    SDL_Texture* copy = nullptr;  // at least the box's size: its top left part holds the box
    int copyW = 0, copyH = 0;
    [[nodiscard]] size_t bytes() const {
        return pixels.size() * 4 + (copy ? static_cast<size_t>(copyW) * static_cast<size_t>(copyH) * 4 : 0);
    }
};

/// What a renderer shares with its textures' handles: its life (a handle whose renderer is gone
/// frees nothing) and the scaled copies of every picture, within one budget of bytes.
struct RendererState {
    std::vector<std::pair<SdlTexture*, ScaledCopy>> copies;
    /// The sampler's pictures and layouts, each kept while it is drawn frame after frame.
    std::vector<std::pair<SdlTexture*, SampledCopy>> sampled;
    uint64_t sampledUses = 0;
    size_t bytes = 0;
    /// Frees a copy's texture and uncounts it; the entry stays.
    void release(ScaledCopy& c);
    /// Forgets every copy of one picture.
    void dropAll(const SdlTexture* owner);
    /// Forgets the sampled pictures and layouts of one picture (of every picture: null).
    void dropSampled(const SdlTexture* owner);
    /// Layers let go of outside a frame, kept for the next layer or render texture of their size
    /// until the engine's step ends: a picture made of several paintings between frames then
    /// pays for a layer's fresh memory once, not once for each.
    std::vector<SDL_Texture*> spares;
    void keepSpare(SDL_Texture* target);
    void dropSpares();
};

/// Device data of a texture: an SDL texture of the shared renderer.
struct SdlTexture : Texture::Handle {
    SdlTexture(std::weak_ptr<RendererState> life, SDL_Texture* t) : life(std::move(life)), texture(t) {}
    ~SdlTexture() override;
    [[nodiscard]] size_t copyBytes() const override;
    void dropCopies() override;
    std::weak_ptr<RendererState> life;
    SDL_Texture* texture = nullptr;
    SeeThrough seeThrough;  // of a decoded picture
                            /// The pixels of a decoded picture or a render texture, kept when it is large
                            /// enough (for a
    /// picture, its see-through part) for blending it on our side to pay (`ownWorth`) and it is
    /// blended into the window in a second frame with the same pixels (the frame it first was,
    /// and the version of its pixels then: `ownAsked`, `ownAskedVersion`).
    OwnPixels own;
    bool ownWorth = false;
    uint64_t ownAsked = 0;
    uint32_t ownAskedVersion = 0;
};

class SdlRenderer : public Renderer {
public:
    /// A renderer for a window (drawing into its surface), or for memory only when `window` is
    /// null or has no surface a software renderer can draw into.
    explicit SdlRenderer(SDL_Window* window = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Sets the main target's pixel size (the frame size); its content is kept only if unchanged.
    void setMainSize(int width, int height);
    [[nodiscard]] SDL_Renderer* sdl() const { return m_renderer; }
    /// Wraps an SDL surface as a texture of this renderer (text, decoded pictures).
    Ptr<Texture> textureFromSurface(const std::string& name, SDL_Surface* surface);
    /// True when frames can be drawn straight into the window (see setDrawToWindow).
    [[nodiscard]] bool drawsToWindow() const { return m_window != nullptr; }
    /// While on (and drawsToWindow), beginFrame starts the frame on the window's surface instead
    /// of the main target texture.
    void setDrawToWindow(bool on) { m_toWindow = on && m_window; }
    /// Opaque upright boxes filled as boxes: the same pixels by a faster route. On unless turned
    /// off, which tests compare against.
    void setShortcuts(bool on) { m_shortcuts = on; }
    /// Pictures drawn at a scale that holds drawn from a copy scaled once (made as SDL scales a
    /// picture for each copy, so within a step or two of 255 of scaling afresh). On unless
    /// turned off; off drops the copies.
    void setScaledCopies(bool on);
    /// Turned (by other than quarter turns) and skewed pictures drawn with ordinary or adding
    /// blending laid out by our own sampler rather than turned or covered by SDL: within a step or
    /// two of 255 of SDL's turns of unscaled pictures, within a pixel's shift of its triangles and
    /// its turns of scaled ones. On unless turned off, which tests compare against.
    void setSampledPictures(bool on);
    /// Large translucent pictures (and their kept scaled and faded copies) drawn upright, unscaled
    /// and untinted with ordinary transparency into the window's surface blended by our own loop
    /// (RowBlend.h) instead of SDL's: the same bytes at a fraction of the cost, for a copy of the
    /// pixels of each such picture. On unless turned off, which tests compare against.
    void setOwnBlending(bool on) { m_ownBlending = on; }
    /// Lets go of what painting outside frames kept for reuse within the engine's step (spare
    /// layers); the graphics back end calls it at each step's end.
    void dropSpares();
    /// How many spare target pictures are kept now.
    [[nodiscard]] size_t spareCount() const { return m_life->spares.size(); }
    /// How many pixels were blended that way so far.
    [[nodiscard]] uint64_t ownBlendedPixels() const { return m_ownBlended; }
    /// The least see-through pixels a picture (or a copy) needs for its pixels to be kept for that.
    static constexpr int kOwnBlendingPixels = 256 * 256;
    /// The most bytes the scaled copies may take together.
    static constexpr size_t kCopyBudget = size_t{64} << 20;
    /// Hands the window frame to the window system.
    void presentWindow();
    /// Hands over only a box of it (pixels, y down): the rest is as the window already shows it.
    void presentWindowBox(const SDL_Rect& box);
    /// Fills a box of the window frame (pixels, y down), unblended: the banner strip.
    void fillWindowRect(const SDL_Rect& box, Color4B colour);
    /// Copies the finished main frame into a surface of its size (a window without a renderer of
    /// its own).
    bool copyMainFrameTo(SDL_Surface* surface);
    /// The finished main frame as a new ARGB surface (the caller frees it).
    [[nodiscard]] SDL_Surface* mainFrameSurface();

    /// Keeps the pixels a whole frame has drawn so far into its target, to stand in for the same
    /// calls in a later frame (see KeptStart). Only between calls at the frame's top level (no
    /// clip, stencil or picture open), or inside one picture pushed there with no clip open;
    /// false when it cannot.
    bool keepFrameSoFar();
    /// Puts the kept pixels back over the whole of that target, at the same place in the frame;
    /// false when none of the target's size are kept.
    bool pasteKeptFrame();
    void dropKeptFrame();
    /// A large picture drawn faded (not tinted, upright and unscaled) more than once at one opacity,
    /// within a frame or from one frame to the next, is faded once into a copy that is then blended
    /// plainly: SDL blends a faded picture three times slower. Within a step or two of 255 of
    /// fading it as it is blended. On unless turned off (benches compare).
    void setFadedCopies(bool on);

    void beginFrame(Size designSize, Color4B clear) override;
    void beginFrameWithin(Size designSize, Color4B clear, int x, int y, int width, int height) override;
    [[nodiscard]] bool frameHeldWithin() const override { return m_heldWithin; }
    void endFrame() override;
    [[nodiscard]] Size getTargetSize() const override;
    [[nodiscard]] Ptr<Texture> createTargetTexture(int width, int height, const std::string& name) override;
    void pushTarget(Texture& target) override;
    void popTarget() override;
    void clear(Color4B colour) override;
    [[nodiscard]] bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void drawTexture(const TextureQuad& quad, const Affine& world) override;
    void drawSolidRect(const Rect& rect, Color4B colour, const Affine& world, BlendFunc blend) override;
    void drawTriangles(const std::vector<Vec2>& vertices, Color4B colour, const Affine& world,
                       BlendFunc blend) override;
    void pushClipRect(const Rect& rect, const Affine& world) override;
    void popClip() override;
    void beginStencil(float alphaThreshold, bool inverted) override;
    void beginStencilContent() override;
    void endStencil() override;

private:
    struct Target {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        Size units;
        std::vector<SDL_Rect> clips;
        Texture* owner = nullptr;  // the render texture drawn into, if any
        bool within = false;       // the main target (or a layer of it) in a frame drawn within a box
    };
    /// Where a stencil keeps its content: the kept pixels of each row as runs, within a box (pixels
    /// of the target, y down). Kept from frame to frame while its mask is drawn by the same calls.
    struct MaskShape {
        uint64_t key = 0;
        uint64_t lastFrame = 0;
        SDL_Rect box{};
        std::vector<int> rows;                  // for each row of box, its first run; one more at the end
        std::vector<std::pair<int, int>> runs;  // [x0, x1)
    };
    struct Stencil {
        SDL_Texture* mask = nullptr;
        SDL_Texture* content = nullptr;
        float threshold = 0;
        bool inverted = false;
        /// While the mask's calls are only noted, not drawn: what they are, and a key that sums up
        /// them and the target (0 once the mask must be drawn as it comes).
        bool noting = false;
        uint64_t key = 0;
        std::vector<std::function<void()>> calls;
        MaskShape shape;
        bool pushed = false;  // a target of its own was pushed for it (its mask's or its content's layer)
    };

    /// A quad drawn as one copy: its unturned box on the target, the clockwise turn in degrees
    /// about the box's centre and the flips that make up a mirror.
    struct CopyPlacement {
        SDL_FRect to{};
        double angle = 0;
        bool mirrorX = false, mirrorY = false;
    };
    /// False when the quad cannot be one copy (skewed on the target, of no size, or reaching far
    /// past the target).
    [[nodiscard]] bool copyPlacement(const Affine& world, Size size, CopyPlacement& out) const;
    [[nodiscard]] SDL_Vertex vertex(const Affine& world, Vec2 p, SDL_Color c) const;
    SDL_Texture* deviceTexture(const Texture& texture);
    /// The copy of a picture's part scaled to the size it is drawn at, when one is kept or this
    /// is the second frame running it is asked for; else null (draw it scaled afresh).
    SDL_Texture* scaledCopy(const Texture& texture, SDL_Texture* device, const SDL_Rect& from, int width,
                            int height, bool turned, const SDL_Rect& part, const SeeThrough** seeThrough);
    /// The picture's part `from` drawn at the (unturned) size w x h, turned by `turn` degrees
    /// with `flip`, as SDL turns it, once this is the second frame running it is asked for; else
    /// null (turn it afresh). `box` gets where it lies from the drawn box's whole-pixel corner.
    SDL_Texture* turnedCopy(const Texture& texture, SDL_Texture* device, const SDL_Rect& from, float w,
                            float h, double turn, int flip, SDL_Rect& box);
    /// Draws the picture's part `from` (flipped as asked) laid onto the target by `world` through
    /// our own sampler, tinted and faded by `colour`, with `mode` (ordinary or adding); false when
    /// it cannot (then it is drawn the plain way).
    bool drawSampled(const Texture& texture, SDL_Texture* device, const SDL_Rect& from, const PlaneMap& map,
                     bool smoothly, SDL_Color colour, SDL_BlendMode mode);
    /// Where a quad drawn by `world` lays the points of its picture's part `from` (pixels of that
    /// part from its top left) on the target, in the target's pixels.
    [[nodiscard]] PlaneMap quadPlane(const TextureQuad& quad, const Affine& world,
                                     const SDL_Rect& from) const;
    /// The same for a copy SDL would turn: the part scaled to the placement's size cut to whole
    /// pixels, flipped, set at its box's whole-pixel corner and turned about the box's middle.
    [[nodiscard]] static PlaneMap turnPlane(const CopyPlacement& place, int flip, const SDL_Rect& from);
    /// The picture's part `from` as ARGB pixels, read back once while it is drawn sampled.
    const SampledCopy* sampledSource(const Texture& texture, SdlTexture* owner, SDL_Texture* device,
                                     const SDL_Rect& from);
    /// Forgets the sampled pictures and layouts not drawn in the frame before this one.
    void sweepSampled();
    /// Lets the layouts used longest ago go until one more of `bytes` fits.
    void makeRoomForLayout(size_t bytes);
    /// Remembers a copy asked for the first time (it is drawn the plain way this frame).
    void remember(SdlTexture* owner, const Texture& texture, ScaledCopy asked);
    /// Notes a remembered copy asked for again; false (and the copy freed) when its picture's
    /// pixels changed since. `seenBefore`: it was asked for in the frame before too.
    bool askedAgain(const Texture& texture, ScaledCopy& entry, bool& seenBefore);
    /// Frees the copies drawn longest ago until `bytes` more fit the budget; false if they cannot.
    bool makeRoomForCopy(size_t bytes);
    /// An upright, unscaled, untinted copy with ordinary transparency of `from` (pixels of a
    /// picture whose see-through box is given) to `to`: copied without blending outside that box.
    /// `own`: the pixels of `picture` kept on our side, if any (its see-through part may then be
    /// blended by our own loop).
    void copyOpaqueParts(SDL_Texture* picture, const SeeThrough& seeThrough, const SDL_Rect& from,
                         const SDL_FRect& to, const OwnPixels* own = nullptr);
    /// The pixels kept on our side of `drawn`: the device texture of `texture` or a scaled or faded
    /// copy of it; null if none are kept.
    [[nodiscard]] const OwnPixels* ownPixelsOf(const Texture& texture, SDL_Texture* drawn);
    /// Reads a picture's pixels back from SDL into its handle's `own` (a decoded picture's are
    /// tried once).
    void readBackOwnPixels(SdlTexture& handle, uint32_t version);
    /// SDL's copy of the part `from` of `picture` (whose pixels `own` holds) to `to` with ordinary
    /// transparency, untinted and unscaled, done by our own loop into the window's surface; false
    /// (nothing drawn) where that is not sure to give SDL's bytes.
    bool blendOnOurSide(const OwnPixels* own, SDL_Texture* picture, const SDL_Rect& from,
                        const SDL_FRect& to);
    /// An upright, unscaled copy of `from` to `to` (whole pixels) mirrored top to bottom, with the
    /// blend and tint set on the picture: row by row, as SDL would copy the mirrored picture
    /// (which it first makes whole, afresh for every draw). Only rows within `shown` are copied.
    /// False (nothing drawn) where that would not give SDL's pixels.
    bool copyRowsMirrored(SDL_Texture* picture, const SDL_Rect& from, const SDL_FRect& to,
                          const SDL_Rect& shown);
    /// Forgets copies not drawn in the frame before this one (their scale changed or they are
    /// no longer drawn).
    void sweepCopies();
    void activate();
    void draw(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, BlendFunc blend);
    void drawComputed(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, BlendFunc blend);
    /// The same for a shape drawn by `drawUnblended` (unblended, into the current target) that
    /// covers the given corners.
    void drawComputed(const std::vector<SDL_Vertex>& corners, const std::function<void()>& drawUnblended,
                      BlendFunc blend);
    SDL_Texture* layer(int width, int height);
    void releaseLayer(SDL_Texture* layer);
    /// A target picture of our format, blended and unmodulated as a new one is, its pixels
    /// whatever they were: a spare of its size, else a new one.
    SDL_Texture* newTarget(int width, int height);
    /// Lets go of the bands' buffers when they were last used outside a frame.
    void dropBands();
    void startFrame(Size designSize, Color4B clear, const SDL_Rect* within);
    /// True while the top stencil notes its mask's calls instead of drawing them.
    [[nodiscard]] bool noting() const { return !m_stencils.empty() && m_stencils.back().noting; }
    /// Folds a word into the top stencil's key.
    void noteKey(uint64_t v);
    void noteKey(float v);
    void noteKey(const Affine& world);
    /// Draws the top stencil's mask from its noted calls into a layer of its own, which takes them
    /// from then on; with `keyed` false its shape will not be kept (a call that cannot be noted).
    void drawNotedMask(bool keyed);
    /// The shape of the top stencil's drawn mask, read from its layer.
    [[nodiscard]] MaskShape shapeOfMask(const Stencil& s);
    /// The current clip, or the whole target: where a whole frame would draw.
    [[nodiscard]] SDL_Rect clipOrFull() const;
    /// That cut to the box of a frame drawn within one: where this frame draws.
    [[nodiscard]] SDL_Rect drawBox() const;
    /// In a frame drawn within a box, notes a draw SDL cuts to it whose pixels inside could
    /// differ from a whole frame's when it crosses the box's edge.
    void noteCutDraw(const SDL_Rect& reach);
    [[nodiscard]] static bool readRect(SDL_Renderer* r, const SDL_Rect& rect, std::vector<uint32_t>& out);
    /// The part `from` of `picture` as SDL holds it, in our layout (copied unblended and
    /// unmodulated, which only reorders its bytes); false when it cannot be read.
    [[nodiscard]] bool readBackAsHeld(SDL_Texture* picture, const SDL_Rect& from,
                                      std::vector<uint32_t>& pixels);
    /// Changes a box of the current target by the pixels of a layer of its size, band by band:
    /// `combine(band, layerPixels, targetPixels)` changes the target's, which are written back.
    using Combine = std::function<void(const SDL_Rect& band, const std::vector<uint32_t>& from,
                                       std::vector<uint32_t>& to)>;
    void combineInBands(SDL_Texture* from, const SDL_Rect& box, const Combine& combine);
    /// Writes ARGB pixels into a box of the target (a texture, or the window's surface).
    void writeRect(const Target& target, const SDL_Rect& rect, const std::vector<uint32_t>& pixels);

    std::shared_ptr<RendererState> m_life;  // textures check it before destroying their device copy
    uint64_t m_frame = 0;
    SDL_Surface* m_dummy = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Window* m_window = nullptr;  // the window whose surface the renderer draws into, if any
    bool m_toWindow = false;
    SDL_Rect m_within{};       // the box a frame begun within one redraws
    bool m_heldWithin = true;  // false once such a frame drew across its box's edge in a cut-dependent way
    bool m_shortcuts = true;
    bool m_scaledCopies = true;
    bool m_sampledPictures = true;
    SDL_Texture* m_main = nullptr;
    int m_mainWidth = 0, m_mainHeight = 0;
    std::vector<Target> m_targets;
    std::vector<Stencil> m_stencils;
    std::vector<MaskShape> m_shapes;        // of the stencils' masks drawn lately
    std::vector<uint32_t> m_bandPixels[2];  // a band of a layer and of the target (combineInBands)
    bool m_bandsBetweenFrames = false;      // they were last used outside a frame
    bool m_inFrame = false;                 // between beginFrame and endFrame
    SDL_ScaleMode m_newScaleMode = SDL_ScaleModeNearest;  // what SDL gives a new texture
    std::vector<SDL_Texture*> m_freeLayers;
    /// A whole frame's start (keepFrameSoFar).
    [[nodiscard]] bool atFrameTop() const;
    /// A picture's part faded to one opacity (setFadedCopies).
    struct FadedCopy {
        uint64_t serial = 0;
        uint32_t version = 0;
        SDL_Rect from{};
        uint8_t alpha = 0;
        uint64_t lastFrame = 0;
        SDL_Texture* copy = nullptr;
        bool inKeptFrame = false;  // as ScaledCopy's
        OwnPixels own;             // of the copy
    };
    /// The faded copy of a part of a picture, once it is asked for again; else null (fade it as
    /// it is blended).
    SDL_Texture* fadedCopy(const Texture& texture, SDL_Texture* device, const SDL_Rect& from, uint8_t alpha);
    /// A clear picture to make a copy in, made the current target (no clip): activate() after.
    SDL_Texture* clearCopyTarget(Uint32 format, int width, int height);
    bool m_fadedCopies = true;
    bool m_ownBlending = true;
    uint64_t m_ownBlended = 0;
    std::vector<FadedCopy> m_faded;
    SDL_Texture* m_keptFrame = nullptr;
    int m_keptWidth = 0, m_keptHeight = 0;
    std::vector<uint32_t> m_keptPixels;
};

}  // namespace eng::sdl
