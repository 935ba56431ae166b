/*
 * Takes eight plates one after another through a six-step wash, with m_step deciding what a touch
 * may act on and m_plate which plate it concerns. A touch starts a drag, moving carries the sprite
 * along, and the release runs that step's drop, which either sends the item back or goes on; the
 * two taps act at once on touch. Opacity doubles as state: plates and tools waiting their turn
 * stand at 250 and are unlocked by setting exactly 255. Pouring and rinsing take time, so m_step
 * moves on from their closing callbacks and the next tool stays locked until then.
 */
#include "scenes/dining/Hand_Dishwash.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

// Set in buildPanelAndHints through keepInGlobal; the code below works through m_panel and m_hints
// instead.
setting_panel* stn_Hand_Dishwash = nullptr;
Hand_Indication* hnd_Hand_Dishwash = nullptr;

namespace {

using eng::Vec2;

// Plate n is washed n-th and goes into basket slot n.
constexpr std::array<Vec2, Hand_Dishwash::kPlates> kPlateHomes = {{
    {92, 518},
    {103, 501},
    {60, 477},
    {69, 459},
    {99, 460},
    {145, 253},
    {113, 253},
    {90, 218},
}};
// The array takes its size from kPlates, so this stops the build when that constant changes and
// the table has to follow. It does not count the rows: a row left out would compile and become a
// default Vec2.
static_assert(kPlateHomes.size() == 8);
constexpr std::array<Vec2, Hand_Dishwash::kPlates> kBasketSlots = {{
    {914, 218},
    {919, 252},
    {922, 282},
    {932, 303},
    {935, 328},
    {941, 360},
    {947, 381},
    {949, 403},
}};
static_assert(kBasketSlots.size() == 8);

constexpr std::array<Vec2, Hand_Dishwash::kBubbles> kBubblePlaces = {{
    {410, 326}, {408, 362}, {434, 376}, {462, 382}, {488, 391}, {486, 361}, {464, 358}, {446, 363},
    {479, 375}, {428, 355}, {428, 332}, {454, 334}, {479, 341}, {482, 318}, {461, 312}, {444, 321},
    {428, 308}, {451, 297}, {481, 300}, {510, 298}, {517, 314}, {527, 335}, {532, 359}, {540, 379},
    {563, 380}, {580, 364}, {583, 343}, {572, 320}, {558, 359}, {565, 342}, {546, 330}, {552, 307},
    {532, 307}, {500, 324}, {506, 353}, {503, 383}, {524, 389}, {549, 402}, {585, 379}, {593, 323},
    {503, 406}, {546, 388}, {544, 350}, {500, 339}, {489, 290}, {466, 282}, {485, 277}, {508, 278},
    {527, 292}, {532, 280}, {548, 292}, {567, 298}, {585, 313}, {518, 333}, {518, 351}, {498, 370},
    {487, 406}, {469, 399}, {448, 384}, {431, 396}, {396, 341}, {573, 374}, {599, 365}, {556, 321},
    {536, 318},
}};
static_assert(kBubblePlaces.size() == 65);

// In design units like its neighbours. Once scaled, this is also the point that a dropped plate's
// box has to contain to count as being in the sink.
constexpr Vec2 kSinkPlate{495, 341};
constexpr Vec2 kFilmPlace{504, 342};
constexpr Vec2 kDirtInPlate{136, 91};  // raw units inside a plate, scaled by the window
constexpr Vec2 kWetFloor{497, 342};
constexpr Vec2 kSpongePanel{802, 712};
constexpr Vec2 kSoapBottle{959, 631};
constexpr Vec2 kBasket{913, 309};
// The foot of each tap, not its middle, because buildSink anchors both taps at the bottom centre.
constexpr Vec2 kBlueTap{611, 580};
constexpr Vec2 kRedTap{404, 582};
constexpr Vec2 kTapBody{507, 603};
constexpr Vec2 kFountain{508, 490};
constexpr Vec2 kDropFrom{512, 499};
constexpr Vec2 kDropTo{498, 388};
constexpr Vec2 kPouring{622, 506};

constexpr int kPlateZ = 2;
constexpr int kCarriedZ = 10;
// The probe is never drawn, so its depth has no visible effect; only its bounding box is used, as
// the area the sponge scrubs.
constexpr int kProbeZ = -55;
constexpr float kProbeScale = 1.8f;

// Opacities: a plate or a tool at 255 can be taken; the others wait at 250.
constexpr uint8_t kReady = 255;
// The difference of 5 can hardly be seen but is tested exactly, so a fade that is meant to unlock
// a sprite has to end on 255 and one that locks it on any other value.
constexpr uint8_t kWaiting = 250;

// The step is used twice: by the RubOut for the grime and by the rubbed handler for the soap film,
// so changing it changes both.
constexpr RubOut::Numbers kScrub = {.step = 5, .threshold = 10};
constexpr SoundWindow::Numbers kScrubSound = {"Toilet Cleaning Brush.mp3", 4.15f, false};

constexpr int kDrops = 3;
// Three drops raise the film from 0 to 70, 140 and 210; Liquid_Drop_Done then sets it to the full
// 255.
constexpr int kFilmPerDrop = 70;
// One drop takes 0.2 + 0.3 = 0.5 s, so the three take 1.5 s. The wait is as long as kSlide, so the
// first drop begins to fall just as the bottle reaches its pouring place.
constexpr float kDropWait = 0.2f, kDropFall = 0.3f;
constexpr float kSlide = 0.2f;  // a plate, the bottle or the sponge sliding to its place
constexpr float kFade = 0.1f;
constexpr float kPress = 0.1f, kPressScale = 0.9f;
constexpr float kFloorFade = 1;
constexpr float kBubblesFadeAfter = 0.2f, kBubblesFade = 2;
constexpr float kBubblePulse = 0.2f, kBubbleScale = 0.9f;
constexpr float kNextBurstDelay = 0.2f;
constexpr float kTouchesAfterDrag = 0.2f;

constexpr int kSpeechCode = 6;
constexpr int kHintRotation = -30;
constexpr float kHintScale = 0.5f;
constexpr float kHintDelay = 0.1f;
// The sponge's arrow shows only when a plate-0 scrub was left off at exactly this grime; a sponge
// taken afresh at 255 gets the hand instead.
constexpr uint8_t kSpongeArrowGrime = 25;

// A fade of zero length, which lets a sequence switch a sprite on or off at an exact moment, for
// instance right after a slide has ended.
eng::Ptr<eng::FiniteTimeAction> setOpacityAction(uint8_t opacity) {
    return eng::FadeTo::create(0, opacity);
}

}  // namespace

eng::Ptr<eng::Scene> Hand_Dishwash::createScene() {
    return sceneWith(new Hand_Dishwash());
}

bool Hand_Dishwash::init() {
    if (!SceneLayer::init()) return false;
    m_scrubSound = SoundWindow(this, kScrubSound);

    // The order matters: sprites of equal depth are drawn in the order they are added, so the room
    // has to come before the sink, and the hint below reads positions that exist only once plates
    // and sink are built.
    buildPanelAndHints();
    buildRoom();
    buildPlates();
    buildSink();
    buildCarried();

    m_hints->OneWayMove(m_plates[0]->getPosition(), m_sinkPlate->getPosition(), kHintRotation, kHintDelay,
                        kHintScale, -1);

    finishPlaySceneSetUp();
    pauseTouchesFor(1);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Hand_Dishwash::buildPanelAndHints() {
    m_panel = addPanel(this, 110, {215, 724}, {350, 724});
    keepInGlobal(stn_Hand_Dishwash, m_panel);
    m_panel->PopUpCome(kSpeechCode);
    m_hints = addHintLayer(100);
    keepInGlobal(hnd_Hand_Dishwash, m_hints);
}

void Hand_Dishwash::buildRoom() {
    ViewScales s = ViewScales::current();
    createSprite(this, "HD_Backgrounds.png", s.scaled(512, 384), s.sx, s.sy, 0);
    m_wetFloor = createSprite(this, "HD_dirtFloor_01.png", s.scaled(kWetFloor), s.sx, s.sy, 0);
    m_wetFloor->setOpacity(0);
    m_spongePanel = createSprite(this, "HD_spongepnl.png", s.scaled(kSpongePanel), s.sx, s.sy, 0);
    m_spongePanel->setOpacity(kWaiting);
    m_soapBottle = createSprite(this, "HD_dishSoap.png", s.scaled(kSoapBottle), s.sx, s.sy, 0);
    m_soapBottle->setOpacity(kWaiting);
    createSprite(this, "HD_basket.png", s.scaled(kBasket), s.sx, s.sy, 0);
    // One invisible plate waits in each slot. Its position serves as the drop target, and
    // dropCleanPlate gives it the right picture and shows it when the real plate arrives.
    for (int n = 0; n < kPlates; ++n) {
        eng::Sprite* plate = createSprite(this, "HD_Plate_1.png",
                                          s.scaled(kBasketSlots[static_cast<size_t>(n)]), s.sx, s.sy, 0);
        plate->setOpacity(0);
        m_basketPlates[static_cast<size_t>(n)] = plate;
    }
}

void Hand_Dishwash::buildPlates() {
    ViewScales s = ViewScales::current();
    // From the last down to the first, so plate 0 lies on top of its pile.
    for (int n = kPlates - 1; n >= 0; --n) {
        // The remainder is 0 to 2, so the look is 1 to 3; a random 7 gives 7 % 3 + 1 = 2 and loads
        // HD_DurtPlate_2.png.
        const int look = static_cast<int>(eng::arc4random() % 3) + 1;
        const size_t i = static_cast<size_t>(n);
        m_plateHomes[i] = s.scaled(kPlateHomes[i]);
        eng::Sprite* plate = createSprite(this, numberedName("HD_DurtPlate_%d.png", look), m_plateHomes[i],
                                          s.sx, s.sy, kPlateZ);
        // The tag carries the look through the whole wash: the sink plate and the basket plate
        // build their file names from it, so the same plate seems to travel on.
        plate->setTag(look);
        plate->setOpacity(kWaiting);
        m_plateDirt[i] = createSprite(plate, "HD_dirt.png", s.scaled(kDirtInPlate), 1, 1, 0);
        m_plates[i] = plate;
    }
    // Unlocks the first plate; each later one is unlocked by dropCleanPlate when the plate before
    // it has reached the basket.
    m_plates[0]->setOpacity(kReady);
}

void Hand_Dishwash::buildSink() {
    ViewScales s = ViewScales::current();
    m_blueTap = createSprite(this, "DH_Blue.png", s.scaled(kBlueTap), s.sx, s.sy, 0);
    m_redTap = createSprite(this, "DH_read.png", s.scaled(kRedTap), s.sx, s.sy, 0);
    for (eng::Sprite* tap : {m_blueTap, m_redTap}) {
        // With the anchor at the foot, the shrink in pressTap pulls a tap down towards its base
        // instead of towards its middle.
        tap->setAnchorPoint({0.5f, 0});
        tap->setOpacity(kWaiting);
    }
    // Stands in for the carried plate while it is being washed. It stays invisible until a plate
    // lands, yet its position and box already serve as drop targets.
    m_sinkPlate = createSprite(this, "HD_DurtPlate_1.png", s.scaled(kSinkPlate), s.sx, s.sy, 0);
    m_sinkPlate->setOpacity(0);
    m_sinkDirt = createSprite(m_sinkPlate, "HD_dirt.png", s.scaled(kDirtInPlate), 1, 1, 0);
    m_sinkDirt->setOpacity(0);
    m_film = createSprite(this, "HD_Drop .png", s.scaled(kFilmPlace), s.sx, s.sy, 0);
    m_film->setOpacity(0);

    for (int i = 0; i < kBubbles; ++i) {
        eng::Sprite* bubble = createSprite(this, "HD_bubble_front.png", {}, s.sx, s.sy, 0);
        bubble->setOpacity(0);
        // The pulse runs from the start, even while a bubble is invisible. Odd bubbles repeat
        // every 0.4 + 0.2 + 0.2 = 0.8 s and even ones every 0.6 s, so neighbours in the table do
        // not beat together.
        bubble->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::DelayTime::create(i % 2 == 1 ? 0.4f : 0.2f),
            eng::ScaleTo::create(kBubblePulse, kBubbleScale * s.mean),
            eng::ScaleTo::create(kBubblePulse, s.mean),
        })));
        m_bubbles[static_cast<size_t>(i)] = bubble;
    }
    Bubble_Pos();

    // Made before the tap body so that the body covers the start of the water; openBlueTap starts
    // the flow and closeRedTap ends it.
    m_fountain = createStoppedParticles(this, "HD_fountain.plist", s.scaled(kFountain), s.mean, s.mean, 0);
    createSprite(this, "DH_taps.png", s.scaled(kTapBody), s.sx, s.sy, 0);
}

void Hand_Dishwash::buildCarried() {
    ViewScales s = ViewScales::current();
    // Carried sprites are separate from the ones on the shelf. Taking a tool hides the shelf
    // sprite and shows this one at the finger, above the plates, since depth 10 is over 2.
    m_carriedBottle = createSprite(this, "HD_dishSoap1.png", kParkedPosition, s.sx, s.sy, kCarriedZ);
    m_carriedBottle->setOpacity(0);
    m_drop = createSprite(this, "HD_dishSoapDrop.png", s.scaled(kDropFrom), s.sx, s.sy, kCarriedZ);
    m_drop->setOpacity(0);
    m_carriedSponge = createSprite(this, "HD_Usesponge.png", kParkedPosition, s.sx, s.sy, kCarriedZ);
    m_probe = createSprite(this, "CloseNormal.png", kParkedPosition, kProbeScale * s.sx,
                           kProbeScale * s.sy * ScaleXY, kProbeZ);
    // Hidden but still usable, because its box is computed from position and scale, not from what
    // is drawn.
    m_probe->setVisible(false);
}

// --- touches ---------------------------------------------------------------------------------

bool Hand_Dishwash::onTouchBegan(Vec2 p) {
    // Ignores a second finger during a drag. The plate test also matters after the last plate,
    // when m_plate is 8 and currentPlate() would read past the end of the array.
    if (m_dragging || m_plate >= kPlates) return true;
    switch (m_step) {
        case WashStep::ToSink:
            takePlate(p);
            break;
        case WashStep::Soap:
            takeBottle(p);
            break;
        case WashStep::Sponge:
            takeSponge(p);
            break;
        case WashStep::BlueTap:
            // The opacity test stops a second tap: m_step stays at BlueTap for the whole rinse,
            // but openBlueTap has already put the tap back to 250.
            if (m_blueTap->getBoundingBox().containsPoint(p) && m_blueTap->getOpacity() == kReady)
                openBlueTap();
            break;
        case WashStep::RedTap:
            if (m_redTap->getBoundingBox().containsPoint(p) && m_redTap->getOpacity() == kReady)
                closeRedTap();
            break;
        case WashStep::ToBasket:
            takeCleanPlate(p);
            break;
    }
    return true;
}

// The plate itself is dragged, without a carried copy, and does not jump to the finger until the
// first move.
void Hand_Dishwash::takePlate(Vec2 p) {
    eng::Sprite* plate = currentPlate();
    if (!plate->getBoundingBox().containsPoint(p) || plate->getOpacity() != kReady) return;
    Tap_Sound();
    m_hints->HideHand();
    m_dragging = true;
}

void Hand_Dishwash::takeBottle(Vec2 p) {
    if (!m_soapBottle->getBoundingBox().containsPoint(p) || m_soapBottle->getOpacity() != kReady) return;
    Tap_Sound();
    m_hints->HideHand();
    m_dragging = true;
    // At opacity 0 the shelf bottle cannot be taken again, neither during the drag nor while the
    // soap is pouring.
    m_soapBottle->setOpacity(0);
    m_carriedBottle->setOpacity(kReady);
    m_carriedBottle->setPosition(p);
}

void Hand_Dishwash::takeSponge(Vec2 p) {
    // After an unfinished scrub the panel gets back to 255 only at the end of the 0.3 s return, so
    // the sponge cannot be grabbed while its carried sprite is still on the way.
    if (!m_spongePanel->getBoundingBox().containsPoint(p) || m_spongePanel->getOpacity() != kReady) return;
    Tap_Sound();
    m_hints->HideHand();
    m_dragging = true;
    m_spongePanel->setOpacity(0);
    m_carriedSponge->setOpacity(kReady);
    m_carriedSponge->setPosition(p);
    if (m_sinkDirt->getOpacity() == kSpongeArrowGrime && hintsShown())
        m_hints->ArrowHint(m_sinkPlate->getPosition(), kHintRotation, kHintDelay, kHintScale, -1);
}

void Hand_Dishwash::openBlueTap() {
    Tap_Sound();
    m_hints->HideHand();
    // The floor is not dried again, so from the second plate on this fade has nothing left to
    // change.
    m_wetFloor->runAction(eng::FadeTo::create(kFloorFade, 255));
    m_blueTap->setOpacity(kWaiting);
    pressTap(m_blueTap);
    m_fountain->resetSystem();
    // The rinse runs on a timer: the bubbles start to fade at 0.2 s, are gone 2 s later, and
    // Water_Done unlocks the red tap at 2.2 s.
    after(kBubblesFadeAfter, [this] { Remove_Bubble(); });
    // The id is kept so that closeRedTap can stop this very sound.
    m_waterId = eng::AudioEngine::getInstance()->playEffect("Shower.mp3", true);
}

void Hand_Dishwash::closeRedTap() {
    Tap_Sound();
    eng::AudioEngine::getInstance()->stopEffect(m_waterId);
    // Lets the scrub be heard again for the next plate, even if its sound window from this one has
    // not run out.
    m_scrubSound.rearm();
    m_hints->HideHand();
    m_redTap->setOpacity(kWaiting);
    pressTap(m_redTap);
    m_fountain->stopSystem();
    m_step = WashStep::ToBasket;
    if (hintsShown())
        m_hints->OneWayMove(m_sinkPlate->getPosition(),
                            m_basketPlates[static_cast<size_t>(m_plate)]->getPosition(), kHintRotation,
                            kHintDelay, kHintScale, -1);
}

void Hand_Dishwash::takeCleanPlate(Vec2 p) {
    if (!m_sinkPlate->getBoundingBox().containsPoint(p)) return;
    Tap_Sound();
    m_hints->HideArrow();
    m_dragging = true;
    eng::Sprite* plate = currentPlate();
    plate->setPosition(p);
    plate->setOpacity(kReady);
    m_sinkPlate->setOpacity(0);
    m_plateDirt[static_cast<size_t>(m_plate)]->setVisible(false);
    if (hintsShown())
        m_hints->ArrowHint(m_basketPlates[0]->getPosition(), kHintRotation, kHintDelay, kHintScale, -1);
}

void Hand_Dishwash::pressTap(eng::Sprite* tap) {
    // The resting scale is read when the press starts, so a press must not begin while another is
    // running on the same tap, or the shrunken size would become the new resting one. The opacity
    // tests in onTouchBegan ensure this, as a tap is locked before it is pressed.
    const float sx = tap->getScaleX(), sy = tap->getScaleY();
    tap->runAction(eng::Sequence::create({eng::ScaleTo::create(kPress, kPressScale * sx, kPressScale * sy),
                                          eng::ScaleTo::create(kPress, sx, sy)}));
}

void Hand_Dishwash::onTouchMoved(Vec2 p) {
    if (!m_dragging) return;
    switch (m_step) {
        case WashStep::ToSink:
        case WashStep::ToBasket:
            currentPlate()->setPosition(p);
            return;
        case WashStep::Soap:
            m_carriedBottle->setPosition(p);
            return;
        case WashStep::Sponge:
            m_carriedSponge->setPosition(p);
            // The probe has to move before the check, since both the rub and the rubbed handler
            // read its box. A move that cleans the plate then parks it again in plateClean.
            m_probe->setPosition(m_carriedSponge->getPosition());
            Spoomch_Chk();
            // The scrub that cleans the plate has stopped every sound and put the sponge away.
            if (m_dragging) m_scrubSound.play();  // its window closes 4.15 s on (Sound_Allow)
            return;
        case WashStep::BlueTap:
        case WashStep::RedTap:
            return;
    }
}

void Hand_Dishwash::onTouchEnded(Vec2) {
    // plateClean clears the flag in the middle of a drag, so the release after the last scrub
    // stops here too; otherwise it would stop the sounds and go on with a step that has already
    // changed.
    if (!m_dragging) return;  // the taps are tapped, never dragged
    m_scrubSound.stop();
    eng::AudioEngine::getInstance()->stopAllEffects();
    m_dragging = false;
    // As long as a slide, 0.2 s. A plate that missed the sink stays at 255 while it slides home,
    // so this pause, not its opacity, keeps it from being taken on the way.
    pauseTouchesFor(kTouchesAfterDrag);
    m_hints->HideHand();
    m_hints->HideArrow();
    switch (m_step) {
        case WashStep::ToSink:
            dropPlateInSink();
            return;
        case WashStep::Soap:
            dropBottle();
            return;
        case WashStep::Sponge:
            sendSpongeBack(kReady);  // taken again, the scrubbing goes on where it stopped
            return;
        case WashStep::ToBasket:
            dropCleanPlate();
            return;
        case WashStep::BlueTap:
        case WashStep::RedTap:
            return;
    }
}

void Hand_Dishwash::dropPlateInSink() {
    eng::Sprite* plate = currentPlate();
    const Vec2 sink = m_sinkPlate->getPosition();
    // The plate's box must contain the middle of the sink; merely touching the sink plate's edge
    // is a miss, and the plate slides home with m_step unchanged.
    if (!plate->getBoundingBox().containsPoint(sink)) {
        plate->runAction(eng::MoveTo::create(kSlide, m_plateHomes[static_cast<size_t>(m_plate)]));
        return;
    }
    m_step = WashStep::Soap;
    plate->runAction(eng::Sequence::create({eng::MoveTo::create(kSlide, sink), setOpacityAction(0)}));
    // The grime is a sprite of its own, so it gets its own action, timed to vanish together with
    // the plate.
    m_plateDirt[static_cast<size_t>(m_plate)]->runAction(
        eng::Sequence::create({eng::DelayTime::create(kSlide), setOpacityAction(0)}));
    m_sinkPlate->setTexture(numberedName("HD_DurtPlate_%d.png", plate->getTag()));
    after(kSlide, [this] {
        m_sinkPlate->setOpacity(255);
        m_sinkDirt->setOpacity(255);
    });
    // Built anew for each plate, with fresh handlers, because the grime sprite in the sink is
    // shared by all eight.
    m_scrubbing = RubOut(kScrub);
    m_scrubbing.add(m_sinkDirt, m_sinkPlate);
    RubOut::Handlers handlers;
    handlers.rubbed = [this](int) {
        m_hints->HideArrow();
        // The subtraction is done in int and held at 0; cast straight to uint8_t, 3 - 5 would wrap
        // to 254 and bring the film back.
        m_film->setOpacity(static_cast<uint8_t>(std::max(0, m_film->getOpacity() - kScrub.step)));
        const eng::Rect tip = m_probe->getBoundingBox();
        for (eng::Sprite* bubble : m_bubbles)
            if (bubble->getOpacity() == 0 && bubble->getBoundingBox().intersectsRect(tip))
                bubble->setOpacity(255);
    };
    // Called as a result of a rub, so plateClean should not replace m_scrubbing; that waits until
    // the next plate lands.
    handlers.vanished = [this](int) { plateClean(); };
    m_scrubbing.setHandlers(std::move(handlers));
    m_soapBottle->setOpacity(kReady);
    if (hintsShown())
        m_hints->OneWayMove(m_soapBottle->getPosition(), sink, kHintRotation, 0.2f, kHintScale, -1);
}

void Hand_Dishwash::dropBottle() {
    // Any overlap of the two boxes is enough here, a looser test than the one for the plate. After
    // a miss the shelf bottle returns to 255 and can be taken again.
    if (m_carriedBottle->getBoundingBox().intersectsRect(m_sinkPlate->getBoundingBox())) {
        pourSoap();
        return;
    }
    m_carriedBottle->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kSlide, m_soapBottle->getPosition()), eng::FadeTo::create(kFade, 0)}));
    m_soapBottle->runAction(
        eng::Sequence::create({eng::DelayTime::create(kSlide), eng::FadeTo::create(kFade, kReady)}));
}

void Hand_Dishwash::pourSoap() {
    ViewScales s = ViewScales::current();
    m_carriedBottle->runAction(eng::Spawn::create(
        {eng::MoveTo::create(kSlide, s.scaled(kPouring)), eng::RotateTo::create(kSlide, -90)}));
    auto drop = eng::Sequence::create({
        eng::DelayTime::create(kDropWait),
        setOpacityAction(255),
        eng::Place::create(s.scaled(kDropFrom)),
        eng::Spawn::create({eng::MoveTo::create(kDropFall, s.scaled(kDropTo)),
                            eng::CallFunc::create([this] { Drop_Sound(); })}),
        setOpacityAction(0),
        eng::CallFunc::create([this] {
            // The sum is formed in int and capped at 255, so it cannot wrap if the number of drops
            // or their amount is raised.
            m_film->setOpacity(static_cast<uint8_t>(std::min(255, m_film->getOpacity() + kFilmPerDrop)));
        }),
    });
    // Liquid_Drop_Done runs once, after the third drop; until then m_step stays at Soap with the
    // shelf bottle hidden, so nothing can be taken.
    m_drop->runAction(eng::Sequence::create(
        {eng::Repeat::create(drop, kDrops), eng::CallFunc::create([this] { Liquid_Drop_Done(); })}));
}

void Hand_Dishwash::dropCleanPlate() {
    eng::Sprite* plate = currentPlate();
    eng::Sprite* slot = m_basketPlates[static_cast<size_t>(m_plate)];
    // A miss takes the plate back to the sink and leaves m_step at ToBasket, so the player can
    // simply try again.
    if (!plate->getBoundingBox().containsPoint(slot->getPosition())) {
        plate->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kSlide, m_sinkPlate->getPosition()), setOpacityAction(0)}));
        m_sinkPlate->runAction(
            eng::Sequence::create({eng::DelayTime::create(kSlide), setOpacityAction(255)}));
        return;
    }
    slot->setTexture(numberedName("HD_Plate_%d.png", plate->getTag()));
    plate->runAction(
        eng::Sequence::create({eng::MoveTo::create(kSlide, slot->getPosition()), setOpacityAction(0)}));
    slot->runAction(eng::Sequence::create({eng::DelayTime::create(kSlide), setOpacityAction(255)}));
    BridgeClass::Appriciation();
    m_step = WashStep::ToSink;
    // From here on m_plate means the next plate, so everything about the finished one, its slot
    // included, has to be done above. Leaving 0 also turns the hints off for the rest of the game.
    ++m_plate;
    // After the eighth plate the index is 8, one past the end, so the return must come before the
    // slot and the plate are looked up below.
    if (m_plate >= kPlates) {
        levelDone();
        return;
    }
    // The reward of this plate's basket drop shows at the slot the next plate will take.
    m_panel->Particle1(m_basketPlates[static_cast<size_t>(m_plate)]->getPosition(), kNextBurstDelay, false,
                       how_many_coin);
    currentPlate()->setOpacity(kReady);
}

void Hand_Dishwash::plateClean() {
    m_probe->setPosition(kParkedPosition);
    // Shows the bubbles the sponge did not reach as well, so that the rinse begins with a full
    // sink of foam.
    for (eng::Sprite* bubble : m_bubbles) bubble->setOpacity(255);
    m_sinkDirt->setOpacity(0);
    m_film->setOpacity(0);
    m_panel->Particle1(m_sinkPlate->getPosition(), 0, false, how_many_coin);
    m_step = WashStep::BlueTap;
    m_blueTap->setOpacity(kReady);
    if (hintsShown()) m_hints->Blink(m_blueTap->getPosition(), kHintRotation, kHintDelay, kHintScale, -5);
    // Ends the drag while the finger is still down; onTouchMoved then plays no more scrub sound
    // and onTouchEnded does nothing.
    m_dragging = false;
    sendSpongeBack(kWaiting);
    eng::AudioEngine::getInstance()->stopAllEffects();
    eng::AudioEngine::getInstance()->stopEffect(m_scrubSound.soundId());
}

void Hand_Dishwash::sendSpongeBack(uint8_t panelOpacity) {
    // The carried sponge slides for 0.2 s and fades out in 0.1 s while the one on the panel fades
    // in. The opacity passed decides what follows: kReady lets the scrubbing go on, kWaiting locks
    // the sponge until the next plate has its soap.
    m_carriedSponge->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kSlide, m_spongePanel->getPosition()), eng::FadeTo::create(kFade, 0)}));
    m_spongePanel->runAction(
        eng::Sequence::create({eng::DelayTime::create(kSlide), eng::FadeTo::create(kFade, panelOpacity)}));
}

void Hand_Dishwash::levelDone() {
    markRoomDone(kRoomDish_Wash_Popup);
    m_panel->OpenSetting_Pannal();
    m_hints->Particle(ViewScales::current().scaled(512, 384), 0.2f, true);
}

void Hand_Dishwash::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void Hand_Dishwash::Bubble_Pos() {
    ViewScales s = ViewScales::current();
    for (size_t i = 0; i < m_bubbles.size(); ++i) m_bubbles[i]->setPosition(s.scaled(kBubblePlaces[i]));
}

void Hand_Dishwash::Spoomch_Chk() {
    m_scrubbing.rub(m_probe->getBoundingBox());
}

void Hand_Dishwash::Drop_Sound() {
    eng::AudioEngine::getInstance()->playEffect("Drop.mp3");
}

void Hand_Dishwash::Liquid_Drop_Done() {
    m_film->setOpacity(255);
    m_carriedBottle->runAction(eng::Sequence::create({
        eng::Spawn::create(
            {eng::MoveTo::create(kSlide, m_soapBottle->getPosition()), eng::RotateTo::create(kSlide, 0)}),
        eng::FadeTo::create(kFade, 0),
    }));
    // Comes back at 250, so the bottle is seen but stays locked until the next plate lies in the
    // sink.
    m_soapBottle->runAction(
        eng::Sequence::create({eng::DelayTime::create(kSlide), eng::FadeTo::create(kFade, kWaiting)}));
    m_step = WashStep::Sponge;
    m_spongePanel->setOpacity(kReady);
    if (hintsShown())
        m_hints->OneWayMove(m_spongePanel->getPosition(), m_sinkPlate->getPosition(), kHintRotation, 0.2f,
                            kHintScale, -1);
}

void Hand_Dishwash::Remove_Bubble() {
    for (eng::Sprite* bubble : m_bubbles) bubble->runAction(eng::FadeTo::create(kBubblesFade, 0));
    // Waits for the whole fade, so the bubbles are back at 0, the value the rubbed handler looks
    // for with the next plate.
    after(kBubblesFade, [this] { Water_Done(); });
}

void Hand_Dishwash::Water_Done() {
    m_step = WashStep::RedTap;
    m_redTap->setOpacity(kReady);
    if (hintsShown()) m_hints->Blink(m_redTap->getPosition(), kHintRotation, kHintDelay, kHintScale, -5);
}

void Hand_Dishwash::Sound_Allow() {
    m_scrubSound.rearm();
}
