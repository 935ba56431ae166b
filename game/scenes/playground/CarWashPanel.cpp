// The car wash's tool panel: its two pages, the slides, which button may be taken, the held tools,
// the steps every tool shares when it is taken, put back and finished, and the hand hints.
#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/playground/CarWashTables.h"
#include "scenes/playground/CarWash_View.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

using namespace carwash;

namespace {

constexpr ToolColumn::Numbers kColumn = {.dimmed = kDimmed, .putBack = ToolColumn::PutBack::Vanish};
constexpr float kHintScale = 0.5f;

float windowHeight() {
    return eng::Director::getInstance()->getWinSize().height;
}

}  // namespace

// Tools are numbered from 1, so the arrays are indexed by the tool itself and element 0 is not
// filled. A number outside 1 to kTools gives null, which finishTool relies on when it asks for the
// button after the last one.
eng::Sprite* CarWash_View::button(int tool) const {
    return tool >= 1 && tool <= kTools ? m_buttons[static_cast<size_t>(tool)] : nullptr;
}

// The same range rule as button. startTool and keepToolWhereItWas use the result without a check,
// so they need a tool from 1 to kTools.
eng::Sprite* CarWash_View::heldTool(int tool) const {
    return tool >= 1 && tool <= kTools ? m_heldTools[static_cast<size_t>(tool)] : nullptr;
}

// Two offsets add up here. The layer is raised by half a window until PanelIn, and inside it each
// button starts another half window above its slot. The first page's buttons then move down to
// their slots, while those of the second page stay raised until ChangeTools.
void CarWash_View::createToolLayer() {
    const ViewScales s = ViewScales::current();
    const float h = windowHeight();
    auto layer = eng::Layer::create();
    addChild(layer, kToolLayerZ);
    m_toolLayer = layer.get();
    m_toolLayerHome = m_toolLayer->getPosition();
    // Raised out of view until PanelIn.
    m_toolLayer->setPosition(m_toolLayerHome + Vec2(0, h / 2));
    createSprite(m_toolLayer, "UP_Cwv_ToolPanel.png", s.scaled(kPanelBackAt), s.sx, s.sy, 0);
    for (int t = 1; t <= kTools; ++t) {
        const Vec2 slot = s.scaled(kToolSlots[static_cast<size_t>(t - 1)]);
        m_toolSlots[static_cast<size_t>(t)] = slot;
        eng::Sprite* b = createSprite(m_toolLayer, numberedName("UP_Crw_PanelTool%d.png", t),
                                      {slot.x, slot.y + h / 2}, s.sx, s.sy, 0);
        b->setOpacity(kDimmed);
        // The travel time grows with the number, so the buttons arrive one after another: after
        // the common wait, button 1 takes one kButtonStep and button 3 takes three.
        if (t <= kFirstPage)
            b->runAction(
                eng::Sequence::create({eng::DelayTime::create(kButtonsWait),
                                       eng::MoveTo::create(static_cast<float>(t) * kButtonStep, slot)}));
        m_buttons[static_cast<size_t>(t)] = b;
    }
    // Only the sponge starts bright. finishTool brightens the following button each time, which
    // leads the child through the tools in order.
    button(kSponge)->setOpacity(255);
    // The column is replaced by a new one here, so its panel and tools must be registered after
    // this line.
    m_tools = ToolColumn(kColumn);
    m_tools.setPanel(m_toolLayer, {.in = m_toolLayerHome,
                                   .out = m_toolLayerHome + Vec2(0, h / 2),
                                   .outTime = kPanelSlide,
                                   .inTime = kPanelSlide,
                                   .eased = false,
                                   .buttonIsTool = false,
                                   .staysOutWhenDone = true});
    // Tools are added in order from 1, which makes the column's index the tool number less 1;
    // pickTool and startTool convert between the two. The held tools are children of the scene, so
    // they don't slide away with the panel.
    for (int t = 1; t <= kTools; ++t) {
        eng::Sprite* held = createSprite(this, numberedName("UP_Crw_UseTool%d.png", t), kParkedPosition, s.sx,
                                         s.sy, kHeldToolZ);
        held->setVisible(false);
        m_heldTools[static_cast<size_t>(t)] = held;
        m_tools.add({.button = button(t), .sprite = held});
    }
    m_blowerSound = SoundWindow(this, {"Airblow.mp3", 3});
}

void CarWash_View::PanelIn() {
    m_tools.comeHome();
    quietTool();
}

void CarWash_View::ChangeTools() {
    const float h = windowHeight();
    for (int t = 1; t <= kFirstPage; ++t) {
        eng::Sprite* b = button(t);
        const Vec2 slot = m_toolSlots[static_cast<size_t>(t)];
        // Scale 0 makes the first page vanish at once. The move then takes the buttons a window's
        // height above the slots.
        b->setScale(0);
        b->runAction(eng::MoveTo::create(static_cast<float>(t) * kButtonStep, {slot.x, slot.y + h}));
    }
    // Counted from the start of the second page, so its first button takes one kButtonStep and its
    // second two, as on the first page.
    for (int t = kFirstPage + 1; t <= kTools; ++t)
        button(t)->runAction(eng::MoveTo::create(static_cast<float>(t - kFirstPage) * kButtonStep,
                                                 m_toolSlots[static_cast<size_t>(t)]));
}

void CarWash_View::resetSFX() {
    m_blowerSound.rearm();
}

void CarWash_View::quietTool() {
    // Ends the sound whose id was kept when it started, such as the shower's, which loops and
    // would otherwise play on after the tool is gone.
    eng::AudioEngine::getInstance()->stopEffect(m_toolSoundId);
    m_blowerSound.stop();
}

bool CarWash_View::probeHits(const eng::Node* target) const {
    const eng::Rect probe = m_tools.probe()->getBoundingBox();
    const eng::Rect box = target->getBoundingBox();
    // A bubble not grown yet, or a drop between two drips, is shrunk to nothing but still stands
    // where it is: the probe meets it there.
    if (box.collapsed) return probe.containsPoint(target->getPosition());
    return probe.intersectsRect(box);
}

// Undoes the placing that comes with taking a tool. It works on m_whichTool, so startTool sets
// that first.
void CarWash_View::keepToolWhereItWas(Vec2 toolAt, Vec2 probeAt) {
    heldTool(m_whichTool)->setPosition(toolAt);
    m_tools.probe()->setPosition(probeAt);
}

// Clears the old hint, then points at the first target of the tool in hand that is still visible.
// If none is left, no hint is shown.
void CarWash_View::setIndication() {
    m_hand->HideHand();
    // Sweeps the hand to both sides of the node: with by at 40, a node at 500, 300 gets a hint
    // running between x 460 and x 540.
    auto around = [this](const eng::Node* node, float by, float delay) {
        const Vec2 at = node->getPosition();
        m_hand->TowWayMove(at - Vec2(by, 0), at + Vec2(by, 0), 0, delay, kHintScale, -1);
    };
    switch (m_whichTool) {
        case kSponge:
            if (m_bodyDirt->getOpacity() != 0) around(m_bodyDirt, 40, 0.4f);
            break;
        case kCloth:
            if (m_tyreDirts[0]->getOpacity() != 0)
                around(m_tyreDirts[0], 20, 0.2f);
            else if (m_tyreDirts[1]->getOpacity() != 0)
                around(m_tyreDirts[1], 20, 0.2f);
            break;
        case kPump:
            m_hand->Blink(m_tyreDirts[0]->getPosition(), 0, 0.5f, kHintScale, -1);
            break;
        case kWelder:
            for (eng::Sprite* dent : m_dents) {
                // Dents already gone are passed over, and the break below stops at the first one
                // left, so a single dent is hinted at a time.
                if (dent->getOpacity() == 0) continue;
                around(dent, 40, 0.4f);
                break;
            }
            break;
        default:
            // The other tools come here too, so the seat's hint depends on the vehicle and on the
            // stitch button's tag, not on which of them is held.
            if (m_vehicle == kBike && m_stitch.button()->getTag() != 10)
                m_hand->Blink(m_seatTear->getPosition(), 0, 0.5f, kHintScale, -1);
            break;
    }
}

// False means that no button was hit or its tool isn't ready. Nothing has changed then, so the
// caller can treat the touch as something else.
bool CarWash_View::pickTool(Vec2 p) {
    const int i = m_tools.toolAt(p);
    if (i < 0 || !m_tools.isReady(i)) return false;
    startTool(i + 1, p);
    return true;
}

void CarWash_View::startTool(int tool, Vec2 p) {
    Tap_Sound();
    m_isDragging = true;
    m_whichTool = tool;
    // Read before take, which may move both. The spray and the blower put them back and then run
    // their own start.
    const Vec2 toolWas = heldTool(tool)->getPosition(), probeWas = m_tools.probe()->getPosition();
    m_tools.take(tool - 1, p);  // the button hides, the held tool shows, the panel slides up
    m_soap->setPosition(p);
    setIndication();
    m_blowerSound.rearm();
    switch (tool) {
        case kSponge:
            startSponge(p);
            break;
        case kShower:
            m_shower->resetSystem();
            // The water and the picture have separate offsets from the finger: for a touch at 500,
            // 400 the water starts at 450, 625 and the tool is drawn at 500, 100.
            m_shower->setPosition(p + Vec2(-50, 225));
            m_toolSoundId = eng::AudioEngine::getInstance()->playEffect("Shower.mp3", true);
            heldTool(kShower)->setPosition(p + Vec2(0, -300));
            break;
        case kCloth:
            heldTool(kCloth)->setPosition(p);
            break;
        case kSpray:
            keepToolWhereItWas(toolWas, probeWas);
            startSpray(p);
            break;
        case kBlower:
            keepToolWhereItWas(toolWas, probeWas);
            startBlower(p);
            break;
        case kPump:
            startPump();
            break;
        case kWelder:
            startWelder(p);
            break;
        case kPolish:
            startPolish(p);
            break;
        default:
            break;
    }
}

// For a tool put down before its work is done. Unlike finishTool it brightens no further button,
// pays nothing and leaves m_isDragging as it is.
void CarWash_View::returnTool() {
    m_tools.putDown();  // the held tool hides, its button shows again, the panel slides back
    quietTool();
    m_hand->HideHand();
}

void CarWash_View::finishTool(int tool, bool paysAtCentre) {
    appriciation();
    m_isDragging = false;
    m_panel->Show_Panal();
    m_hand->HideHand();
    quietTool();
    m_tools.finish();  // dimmed for good; the panel slides back unless every tool is done
    // After the last tool button returns null and nothing is brightened. Otherwise the next tool's
    // button goes to full opacity, even if it is on the second page and not yet in its slot.
    if (eng::Sprite* next = button(tool + 1)) next->setOpacity(255);
    if (paysAtCentre) m_panel->Particle1(windowCentre(), 0.5f, false, how_many_coin);
}
