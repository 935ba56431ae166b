#pragma once
// What the town's three sports grounds share in their tests: the litter ("UP_Cr_DustbinItm%d.png")
// dragged into the bin ("KC_bin.png") once the bin has slid in.
#include "game/scenes/ScenePlay.h"

namespace gptest {

class GroundTest : public ScenePlayTest {
protected:
    /// A ground with pieces 1 to `litter` of litter.
    explicit GroundTest(int litter) : m_litter(litter) {}

    [[nodiscard]] eng::Sprite* litter(int n) const { return picture("UP_Cr_DustbinItm%d.png", n); }
    [[nodiscard]] eng::Sprite* bin() const { return picture("KC_bin.png"); }

    /// Litter n dragged onto the bin once the bin is in.
    bool binLitter(int n, Where where = Where::current()) { return intoTheSlidInBin(litter(n), where); }
    /// Every piece, in order.
    bool binAllLitter(Where where = Where::current()) {
        for (int n = 1; n <= m_litter; ++n)
            if (!binLitter(n, where)) return false;
        return true;
    }

private:
    int m_litter;
};

}  // namespace gptest
