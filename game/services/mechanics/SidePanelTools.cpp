/*
 * Runs a sliding panel of tools that the finger carries over the scene to rub dirt away. One index
 * ties the parts together: tool i has entry i among the tool data, buttons, carried sprites,
 * clips, dirt families and the column that tracks what is in hand. A drag goes through take, move
 * and release; move feeds the column's tip to the held tool's family, whose handlers start the
 * clip, report to the scene and call finish, possibly in the middle of that move. Call build
 * first, then makeProbeAndFountain and addFamily.
 */
#include "services/mechanics/SidePanelTools.h"

#include <utility>

#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/SceneLayer.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

namespace {

constexpr float kWiggle = 5, kWiggleTime = 0.2f;
constexpr const char* kFountain = "fountain.plist";
constexpr eng::Vec2 kFountainAt{97, 153};  // raw, in the tool's sprite
constexpr int kFountainZ = 1;

}  // namespace

// Fills the parallel lists in one pass, so their order must stay the same. The family handlers
// capture this object's address, so it must not be moved or copied elsewhere once built.
void SidePanelTools::build(SceneLayer* scene, setting_panel* panel, const Numbers& numbers,
                           std::span<const Tool> tools, Handlers handlers) {
    if (!scene || !panel || !numbers.panelPicture || !numbers.buttonPicture || !numbers.toolPicture) {
        eng::logf("%s:%d: a tool panel without its scene, panel or pictures", __FILE__, __LINE__);
        return;
    }
    m_scene = scene;
    m_panel = panel;
    m_numbers = numbers;
    m_handlers = std::move(handlers);
    m_tools.assign(tools.begin(), tools.end());
    const ViewScales s = ViewScales::current();
    const float width = eng::Director::getInstance()->getWinSize().width;

    auto layer = eng::Layer::create();
    scene->addChild(layer, numbers.panelZ);
    m_layer = layer.get();
    // Read before the layer is moved, because the column's in and out positions are both measured
    // from it.
    const eng::Vec2 home = m_layer->getPosition();
    m_column = ToolColumn({.dimmed = kDoneOpacity, .offsetsScaled = false});
    const eng::Vec2 out{numbers.side == Side::Left ? home.x - width : home.x + width, home.y};
    m_column.setPanel(m_layer, {.in = home,
                                .out = out,
                                .outTime = numbers.slideTime,
                                .inTime = numbers.slideTime,
                                .eased = false,
                                .buttonIsTool = false,
                                .staysOutWhenDone = true,
                                .doneTag = kDoneTag});
    if (numbers.panelStartsOut) m_layer->setPosition(out);
    // Comes after the line above on purpose: a waiting place wins over starting out.
    if (numbers.waitingAt) m_layer->setPosition(*numbers.waitingAt);
    createSprite(m_layer, numbers.panelPicture, s.scaled(numbers.panelAt), s.sx, s.sy, 0);

    // The clips' windows point back at themselves: they must not move once made.
    m_clips.reserve(m_tools.size());
    for (size_t i = 0; i < m_tools.size(); ++i) {
        // A tool without a picture number of its own uses its place counted from 1, so the first
        // falls back to 1.
        const int n = m_tools[i].picture > 0 ? m_tools[i].picture : static_cast<int>(i) + 1;
        eng::Sprite* button = createSprite(m_layer, numberedName(numbers.buttonPicture, n),
                                           s.scaled(m_tools[i].button), s.sx, s.sy, 0);
        eng::Sprite* sprite = createSprite(scene, numberedName(numbers.toolPicture, n), kParkedPosition, s.sx,
                                           s.sy, numbers.toolZ);
        sprite->setVisible(false);
        const Tool& tool = m_tools[i];
        if (tool.buttonImage) button->setTexture(tool.buttonImage);
        if (tool.spriteImage) sprite->setTexture(tool.spriteImage);
        button->setScale(tool.buttonScale * s.sx, tool.buttonScale * s.sy);
        m_buttons.push_back(button);
        m_sprites.push_back(sprite);
        m_column.add(
            {.button = button,
             .sprite = sprite,
             .grip = {.spriteOffset = m_tools[i].spriteOffset, .probeOffset = m_tools[i].probeOffset}});
        m_clips.emplace_back(scene, m_tools[i].clip);
    }
    // Buttons from firstTools on wait for showLaterTools: with 2 first tools out of 4, entries 2
    // and 3 are hidden here.
    for (size_t i = static_cast<size_t>(numbers.firstTools); i < m_buttons.size(); ++i) showButton(i, false);
    for (const Tool& tool : m_tools)
        m_families.emplace_back(RubOut::Numbers{
            .step = numbers.rubStep, .threshold = numbers.snapAt, .hitFromCentre = tool.hitFromCentre});
    for (size_t i = 0; i < m_families.size(); ++i) {
        const int tool = static_cast<int>(i);
        m_families[i].setHandlers({
            // The rest of a move that finished the tool rubs nothing and starts no clip.
            .met =
                [this, tool](int) {
                    // A tool with clipOverShowingOnly gets its clip from the rubbed handler below
                    // instead of on meeting the dirt.
                    if (m_column.inHand() != tool || m_tools[static_cast<size_t>(tool)].clipOverShowingOnly)
                        return;
                    m_clips[static_cast<size_t>(tool)].play();
                },
            .rubbed =
                [this, tool](int dirt) {
                    if (m_column.inHand() != tool) return;
                    if (m_tools[static_cast<size_t>(tool)].clipOverShowingOnly)
                        m_clips[static_cast<size_t>(tool)].play();
                    if (m_handlers.rubbed) m_handlers.rubbed(tool, dirt);
                },
            .vanished =
                [this, tool](int dirt) {
                    // Passed on without the in-hand test of the two handlers above, whatever is
                    // held at that moment.
                    if (m_handlers.vanished) m_handlers.vanished(tool, dirt);
                },
            .finished = [this, tool] { finish(tool); },
        });
    }
}

// A bad index is logged and nothing is added. Families exist only after build, so an earlier call
// ends here too.
void SidePanelTools::addFamily(int tool, std::span<eng::Sprite* const> dirts) {
    if (tool < 0 || static_cast<size_t>(tool) >= m_families.size()) {
        eng::logf("%s:%d: no tool %d for a family of dirt", __FILE__, __LINE__, tool);
        return;
    }
    for (eng::Sprite* dirt : dirts) m_families[static_cast<size_t>(tool)].add(dirt);
}

// Needs the scene and the sprites that build stores. The fountain is a child of one tool's sprite
// and so travels with it; if fountainOn is no valid index none is made, and the other methods test
// for that.
void SidePanelTools::makeProbeAndFountain() {
    if (!m_scene) return;
    const ViewScales s = ViewScales::current();
    m_column.makeProbe(m_scene, m_numbers.probeScale.x * s.sx, m_numbers.probeScale.y * s.sy,
                       m_numbers.probeZ);
    const int on = m_numbers.fountainOn;
    if (on >= 0 && static_cast<size_t>(on) < m_sprites.size())
        m_fountain = createStoppedParticles(m_sprites[static_cast<size_t>(on)], kFountain, kFountainAt, s.sx,
                                            s.sy, kFountainZ);
}

eng::Node* SidePanelTools::firstDirtLeft(int tool) const {
    if (tool < 0 || static_cast<size_t>(tool) >= m_families.size()) return nullptr;
    const RubOut& family = m_families[static_cast<size_t>(tool)];
    return family.dirt(family.firstShowing());
}

// Refuses a second tool while one is held. The scene's handler runs last, when the column already
// has the tool and its wiggle and fountain have started.
bool SidePanelTools::take(eng::Vec2 p) {
    const int i = m_column.toolAt(p);
    if (i < 0 || isHeld()) return false;
    const Tool& tool = m_tools[static_cast<size_t>(i)];
    m_current = i;
    m_scene->Tap_Sound();
    m_column.take(i, p);
    eng::Sprite* sprite = m_sprites[static_cast<size_t>(i)];
    // RotateTo takes absolute angles, so the swing is 0, -5, 0, 5, 0 degrees and each round of 4 x
    // 0.2 = 0.8 s ends upright, ready to repeat without a jump.
    if (tool.wiggles)
        sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::RotateTo::create(kWiggleTime, -kWiggle), eng::RotateTo::create(kWiggleTime, 0),
             eng::RotateTo::create(kWiggleTime, kWiggle), eng::RotateTo::create(kWiggleTime, 0)})));
    if (tool.fountain && m_fountain) m_fountain->resetSystem();
    if (m_handlers.taken) m_handlers.taken(i);
    return true;
}

// The column follows the finger first, so that the tip handed to the family belongs to this touch
// and not to the one before.
void SidePanelTools::move(eng::Vec2 p) {
    const int i = m_column.inHand();
    if (i < 0) return;
    if (m_numbers.hidesPanelButtons) m_panel->Hide_Panal();
    m_column.follow(p);
    m_families[static_cast<size_t>(i)].rub(m_column.tip());
}

// Reached from the family's finished handler, and ignored unless that tool is the one in hand. The
// scene is told last, after the sounds, the fountain and the column have been dealt with.
void SidePanelTools::finish(int tool) {
    if (m_column.inHand() != tool) return;
    const Tool& t = m_tools[static_cast<size_t>(tool)];
    if (t.stopsAllSounds) eng::AudioEngine::getInstance()->stopAllEffects();
    m_clips[static_cast<size_t>(tool)].stop();
    if (t.fountain && m_fountain) m_fountain->stopSystem();
    m_column.finish();
    if (m_handlers.finished) m_handlers.finished(tool);
}

void SidePanelTools::release() {
    // Kept in a local because the clip, the fountain and the scene's handler need the index even
    // after the column has put the tool down.
    const int i = m_column.inHand();
    if (i < 0) return;
    if (m_tools[static_cast<size_t>(i)].liftKeepsWindow)
        m_clips[static_cast<size_t>(i)].cutKeepingWindow();
    else
        m_clips[static_cast<size_t>(i)].stop();
    m_panel->Show_Panal();
    if (m_tools[static_cast<size_t>(i)].fountain && m_fountain) m_fountain->stopSystem();
    m_column.putDown();
    if (m_handlers.putDown) m_handlers.putDown(i);
}

// May be called after each finished tool: it does nothing until all the first ones are done, then
// swaps the two groups. With 2 first tools out of 4, buttons 0 and 1 go and 2 and 3 appear.
void SidePanelTools::showLaterTools() {
    const auto first = static_cast<size_t>(m_numbers.firstTools);
    if (m_buttons.size() < first) return;
    for (size_t i = 0; i < first; ++i)
        if (!isDone(static_cast<int>(i))) return;
    for (size_t i = 0; i < m_buttons.size(); ++i) showButton(i, i >= first);
}

// Hides by visibility or by scale 0, as the numbers say. Showing by scale has to rebuild the size
// build gave: a buttonScale of 0.8 at a window factor of 2 gives 1.6.
void SidePanelTools::showButton(size_t i, bool shown) const {
    eng::Sprite* button = m_buttons[i];
    if (m_numbers.later == Later::Hidden) {
        button->setVisible(shown);
        return;
    }
    if (!shown) {
        button->setScale(0);
        return;
    }
    const ViewScales s = ViewScales::current();
    const float k = m_tools[i].buttonScale;
    button->setScale(k * s.sx, k * s.sy);
}

// Touches only the clips; the dirt, the buttons and the tool in hand stay as they are.
void SidePanelTools::resetSFX() {
    for (SoundWindow& clip : m_clips) clip.rearm();
}
