#pragma once
// Watering plants until they grow: a can the child takes and moves over the plants. While it is in
// hand the can's drag image follows the finger with its shower running and the shower clip looping,
// and an invisible sensor rides at a fixed offset from the finger. Every move on which the sensor's
// box meets a plant that has not grown yet counts for that plant (every plant met, or only the
// first met in adding order, as the numbers say; a grown plant first met then still takes the move
// and nothing counts). A plant's picture follows its count through its stages; below the first
// stage it keeps its picture, or stays hidden where the numbers say so. At its limit the plant has
// grown: it takes the grown tag and its final picture, a coin burst follows at it, and once every
// plant has grown the scene's done test runs. Counts are kept when the can is put down, so the
// next pick carries on. The scene owns the can's button, when it shows and what the end is worth.
// Engine thread only.
#include <functional>
#include <span>
#include <vector>

#include "eng/base/Types.h"

class setting_panel;
namespace eng {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace eng

class WaterGrowth {
public:
    /// From this count on the plant shows this picture.
    struct Stage {
        int from = 0;
        const char* picture = nullptr;
    };
    struct Numbers {
        eng::Vec2 sensorOffset{};         ///< raw: finger to the sensor
        bool everyPlantMet = true;        ///< else only the first plant met takes the move
        bool hiddenBelowFirst = false;    ///< a plant shows only from its first stage on
        int grownTag = 10;                ///< a grown plant's tag
        float burstDelay = 0.5f;          ///< the coins of a grown plant follow after this
        const char* clip = "Shower.mp3";  ///< looped while the can is in hand
        /// putDown parks and hides the can; else the can is itself the tool on screen, and the scene
        /// says where it goes when it is put down.
        bool parksCan = true;
    };
    struct Handlers {
        std::function<void(int plant)> grown{};  ///< the plant reached its limit (after its burst was asked)
        std::function<void()> allGrown{};        ///< the last plant grew: the scene's done test
    };

    WaterGrowth() = default;
    explicit WaterGrowth(const Numbers& numbers) : m_numbers(numbers) {}
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

    /// The can's drag image (with its shower, which may be null) and the sensor, both built and
    /// parked by the scene; the panel pays the bursts.
    void setCan(eng::Node* can, eng::ParticleSystem* shower, eng::Node* sensor, setting_panel* panel);
    /// Adds the next plant (index = how many were added before it): it has grown at `limit` moves
    /// and then shows `finalPicture`; `stages` (in rising order) set its picture before that.
    int addPlant(eng::Sprite* plant, int limit, const char* finalPicture, std::span<const Stage> stages = {});

    /// The can into the finger at p: the shower restarts and the clip loops.
    void take(eng::Vec2 p);
    /// One move of the can to p; returns how many plants it counted for.
    int move(eng::Vec2 p);
    /// The can given back: the clip and the shower stop, the sensor is parked and so is the can
    /// (unless the numbers say otherwise).
    void putDown();

    [[nodiscard]] bool isInHand() const { return m_inHand; }
    [[nodiscard]] int size() const { return static_cast<int>(m_plants.size()); }
    [[nodiscard]] eng::Sprite* plant(int i) const;
    /// The moves counted for the plant so far (0 again once it has grown).
    [[nodiscard]] int count(int i) const;
    [[nodiscard]] bool isGrown(int i) const;
    [[nodiscard]] bool allGrown() const;

private:
    struct Plant {
        eng::Sprite* node = nullptr;
        int limit = 0;
        const char* finalPicture = nullptr;
        std::vector<Stage> stages;
        int count = 0;
    };
    void countFor(int i);
    void grow(int i);

    Numbers m_numbers;
    Handlers m_handlers;
    std::vector<Plant> m_plants;
    eng::Node* m_can = nullptr;
    eng::ParticleSystem* m_shower = nullptr;
    eng::Node* m_sensor = nullptr;
    setting_panel* m_panel = nullptr;
    unsigned int m_clipId = 0;
    bool m_inHand = false;
    bool m_doneTold = false;
};
