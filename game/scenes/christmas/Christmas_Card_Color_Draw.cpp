#include "scenes/christmas/Christmas_Card_Color_Draw.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/render/ClippingNode.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/TextureCache.h"
#include "scenes/christmas/Christmas_CardView.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* stn_Card_Color_Draw = nullptr;
Hand_Indication* Color_Draw_Hand_Indication = nullptr;

namespace {

using eng::Vec2;

constexpr const char* kOutlinePicture = "Christmas_CV_%d_5.png";  // the outline item
constexpr int kWidth = 1024, kHeight = 768;                       // the canvas and the saved card
constexpr Vec2 kMiddle{512, 384};                                 // raw units
constexpr Vec2 kClipPlace{24, 9};                                 // raw units
constexpr float kStencilThreshold = 0.2f;
constexpr Vec2 kClosePlace{922, 701};
constexpr Vec2 kHintFrom{222, 328}, kHintTo{850, 328};
constexpr float kHintScale = 0.7f;
// How far the cut-out is shifted against the outline.
constexpr float kCutOutA = 23, kCutOutB = 12;
constexpr int kCutOutZ = 5;

[[nodiscard]] uint8_t brushChannel() {
    return static_cast<uint8_t>(5 + eng::arc4random() % 246);
}

/// The coloured card: the cut-out in the middle of a transparent kWidth x kHeight picture. Where
/// the cut-out lies on whole pixels there, these are its own pixels, placed; else the card is
/// drawn and read as a picture of its own.
eng::PictureFile cardFile(eng::Sprite* upright, const std::shared_ptr<std::vector<uint8_t>>& cut, int w,
                          int h) {
    eng::PictureFile card{
        kWidth, kHeight, {}, Christmas_CardView::savedPath(Christmas_CardView::kColouredCard)};
    const int left = (kWidth - w) / 2, top = (kHeight - h) / 2;
    if (w <= kWidth && h <= kHeight && (kWidth - w) % 2 == 0 && (kHeight - h) % 2 == 0) {
        card.row = [cut, w, h, left, top](int y, uint8_t* row) {
            std::memset(row, 0, static_cast<size_t>(kWidth) * 4);
            if (y < top || y >= top + h || cut->empty()) return;
            std::memcpy(row + static_cast<size_t>(left) * 4,
                        cut->data() + static_cast<size_t>(y - top) * static_cast<size_t>(w) * 4,
                        static_cast<size_t>(w) * 4);
        };
        return card;
    }
    auto drawn = eng::RenderTexture::create(kWidth, kHeight);
    drawn->setPosition(kMiddle);
    drawn->begin();
    drawn->drawNode(upright);
    drawn->end();
    auto pixels = std::make_shared<std::vector<uint8_t>>();
    int dw = 0, dh = 0;
    if (!drawn->readPixels(*pixels, dw, dh) || dw != kWidth || dh != kHeight)
        return card;  // no rows: not saved
    card.row = [pixels](int y, uint8_t* row) {
        std::memcpy(row, pixels->data() + static_cast<size_t>(y) * kWidth * 4,
                    static_cast<size_t>(kWidth) * 4);
    };
    return card;
}

}  // namespace

eng::Ptr<eng::Scene> Christmas_Card_Color_Draw::createScene() {
    return sceneWith(new Christmas_Card_Color_Draw());
}

bool Christmas_Card_Color_Draw::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    ViewScales s = ViewScales::current();

    m_panel = addPanel(this, 110, {641, 719}, {790, 719});
    keepInGlobal(stn_Card_Color_Draw, m_panel);
    m_hints = addHintLayer(20);
    keepInGlobal(Color_Draw_Hand_Indication, m_hints);
    m_hints->OneWayMove(s.scaled(kHintFrom), s.scaled(kHintTo), 0, 0, kHintScale, -1);

    const uint8_t red = brushChannel();
    const uint8_t green = brushChannel();
    const uint8_t blue = brushChannel();
    m_brushColour = {red, green, blue};

    m_background = createSprite(this, "Christmas_CV_bg.png", s.scaled(kMiddle), 1, 1, 0);
    m_outline = createSprite(this, numberedName(kOutlinePicture, Maintain_Image), kMiddle, 1, 1, -1);
    m_close = createSprite(this, "Christmas_SDV_Close.png", s.scaled(kClosePlace), 1, 1, 2);
    buildCanvas();

    scheduleKeyBackOn(2);
    listenToSceneTouches();
    return true;
}

// The outline, under the background, is not seen itself: it is the canvas's shape, and the
// canvas starts with the outline's picture drawn in.
void Christmas_Card_Color_Draw::buildCanvas() {
    auto clip = eng::ClippingNode::create(eng::Ptr<eng::Node>(m_outline));
    clip->setAlphaThreshold(kStencilThreshold);
    clip->setPosition(kClipPlace);
    addChild(clip, 0);
    m_clip = clip.get();
    auto canvas = eng::RenderTexture::create(kWidth, kHeight);
    canvas->setPosition(kMiddle);
    m_clip->addChild(canvas, 0);
    m_canvas = canvas.get();
    m_canvas->begin();
    m_canvas->drawNode(m_outline);
    m_canvas->end();
}

// --- touches ---------------------------------------------------------------------------------

bool Christmas_Card_Color_Draw::onTouchBegan(Vec2 p) {
    m_previous = m_current = p;
    if (m_close->getBoundingBox().containsPoint(p) && m_close->getNumberOfRunningActions() == 0) close();
    return true;
}

// One dot per whole unit of the move, from where the finger is back towards where it was.
void Christmas_Card_Color_Draw::onTouchMoved(Vec2 p) {
    m_hints->HideHand();
    m_previous = m_current;
    m_current = p;
    m_canvas->begin();
    const Vec2 back = m_previous - m_current;
    const float d = std::sqrt(back.x * back.x + back.y * back.y);
    if (d > 1) {
        m_dots.clear();
        const int n = static_cast<int>(d);
        for (int i = 0; i < n; ++i) {
            auto dot = eng::Sprite::create("dummy_dot.png");
            dot->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
            dot->setPosition(m_current + back * (static_cast<float>(i) / d));
            dot->setColor(m_brushColour);
            m_canvas->drawNode(dot);
            m_dots.push_back(std::move(dot));
        }
    }
    m_canvas->end();
}

void Christmas_Card_Color_Draw::onTouchEnded(Vec2 p) {
    m_current = p;
}

void Christmas_Card_Color_Draw::onKeyReleased(eng::KeyCode, eng::Event*) {}

// --- closing ---------------------------------------------------------------------------------

void Christmas_Card_Color_Draw::close() {
    m_hints->HideHand();
    // The card maker shows the saved card by its file: a picture of it read on an earlier visit
    // must not stand in for this one. Every other picture stays as it is.
    eng::TextureCache::getInstance()->removeTextureForKey(
        Christmas_CardView::savedPath(Christmas_CardView::kColouredCard));
    Tap_Sound();
    Jelly_effect(m_close, 0, 1);

    auto mask = eng::Sprite::create(numberedName(kOutlinePicture, Maintain_Image));
    mask->setPosition(kMiddle);
    // The cut keeps only the outline's box of the scene, moved by the cut's shift: where that box
    // lies on whole pixels only it is captured (the scene moved by its corner draws the same
    // pixels there), and its picture stands where the whole scene's part would.
    const eng::Size outline = mask->getContentSize();
    const Vec2 corner{kMiddle.x - outline.width / 2 + kCutOutA, kMiddle.y - outline.height / 2 + kCutOutB};
    const bool boxed = corner.x == std::floor(corner.x) && corner.y == std::floor(corner.y);
    auto capture =
        boxed ? eng::RenderTexture::create(static_cast<int>(outline.width), static_cast<int>(outline.height))
              : eng::RenderTexture::create(kWidth, kHeight);
    capture->setPosition(kMiddle);
    const Vec2 place = getPosition();
    if (boxed) setPosition(place - corner);
    capture->begin();
    capture->drawNode(this);
    capture->end();
    setPosition(place);

    if (boxed) {
        // Cut out where it was captured: the outline drawn over the box keeps each pixel times the
        // outline's alpha, the very bytes of cutting the box's picture out by the outline beneath
        // it, and no second picture of the box is made. Drawn in, the outline is mirrored as the
        // box is, so this cut-out is stored the other way up.
        mask->setPosition(outline.width / 2, outline.height / 2);
        mask->setBlendFunc({eng::BlendFactor::Zero, eng::BlendFactor::SrcAlpha});
        mask->getTexture()->setAliasTexParameters();
        capture->begin();
        capture->drawNode(mask.get());
        capture->end();
        keepCutOut(capture->getTexture(), true, kMiddle);
    } else {
        auto picture = eng::Sprite::createWithTexture(capture->getTexture());
        picture->setPosition(kMiddle);
        maskedSpriteWithSprite(picture.get(), mask.get(), kCutOutA, kCutOutB);
    }

    // Opened on its own there is no card maker beneath to go back to: it takes this scene's place.
    eng::Director* director = eng::Director::getInstance();
    if (director->getSceneStackSize() > 1)
        popOwnScene();
    else
        director->replaceScene(Christmas_CardView::createScene());
}

eng::Ptr<eng::Sprite> Christmas_Card_Color_Draw::maskedSpriteWithSprite(eng::Sprite* picture,
                                                                        eng::Sprite* mask, float a, float b) {
    const Vec2 picturePlace = picture->getPosition();
    const Vec2 maskPlace = mask->getPosition();
    const eng::Size pictureSize = picture->getContentSize();
    const eng::Size maskSize = mask->getContentSize();
    picture->setPosition(pictureSize.width / 2 - maskPlace.x + maskSize.width / 2 - a,
                         pictureSize.height / 2 - maskPlace.y + maskSize.height / 2 + b);
    mask->setPosition(maskSize.width / 2, maskSize.height / 2);

    // A sprite of a render texture shows it upside down, so the captured picture lies upside down
    // here; the mask is turned the same way, and the cut-out is stored upside down as a whole.
    auto cut =
        eng::RenderTexture::create(static_cast<int>(maskSize.width), static_cast<int>(maskSize.height));
    const bool maskFlipped = mask->isFlippedY();
    mask->setFlippedY(!maskFlipped);
    mask->setBlendFunc(eng::BlendFunc::DISABLE);
    mask->getTexture()->setAliasTexParameters();
    picture->setBlendFunc({eng::BlendFactor::DstAlpha, eng::BlendFactor::Zero});
    cut->begin();
    cut->drawNode(mask);
    cut->drawNode(picture);
    cut->end();
    mask->setFlippedY(maskFlipped);

    picture->setPosition(picturePlace);
    mask->setPosition(maskPlace);
    return keepCutOut(cut->getTexture(), false, maskPlace);
}

eng::Ptr<eng::Sprite> Christmas_Card_Color_Draw::keepCutOut(eng::Texture* cut, bool mirrored, Vec2 place) {
    // Shown directly, the cut-out stored upside down stands upright again.
    auto result = eng::Sprite::createWithTexture(cut);
    result->setFlippedY(mirrored);
    result->setPosition(place);

    const int w = cut->getPixelsWide(), h = cut->getPixelsHigh();
    auto upright = eng::Sprite::createWithTexture(cut);
    upright->setFlippedY(mirrored);
    upright->setPosition(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    // The cut-out is drawn and read now; both pictures are packed and written off the engine
    // thread, so the close does not hold up a frame (the card maker shows the card once its file
    // is there).
    auto cutOut = eng::RenderTexture::create(w, h);
    cutOut->begin();
    cutOut->drawNode(upright.get());
    cutOut->end();
    auto pixels = std::make_shared<std::vector<uint8_t>>();
    int readW = 0, readH = 0;
    if (!cutOut->readPixels(*pixels, readW, readH) || readW != w || readH != h) pixels->clear();
    cutOut = nullptr;
    upright->setPosition(kMiddle);
    addChild(upright, kCutOutZ);

    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<eng::PictureFile> files(2);
    files[0] = {w, h,
                [pixels, stride](int y, uint8_t* row) {
                    std::memcpy(row, pixels->data() + static_cast<size_t>(y) * stride, stride);
                },
                Christmas_CardView::savedPath(Christmas_CardView::kCutOut)};
    files[1] = cardFile(upright.get(), pixels, w, h);
    if (pixels
            ->empty())  // nothing could be read: neither is saved (each says so), the card keeps its outline
        for (eng::PictureFile& f : files) f.row = nullptr;
    eng::savePicturesInBackground(std::move(files), {});
    return result;
}
