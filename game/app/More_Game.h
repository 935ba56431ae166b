#pragma once
// The main menu's more-games panel: an overlay with a scrolling list of the maker's other titles,
// each with a play button that opens its store page. The main menu builds one at every visit and
// keeps it below the screen until its more-games button opens it; the close button or the main
// menu's back key put it away again. Opening hides the ad banner, closing asks for the top banner.
#include "eng/Engine.h"
#include "services/SceneLayer.h"

class More_Game : public SceneLayer {
public:
    /// A scene holding one panel.
    static eng::Ptr<eng::Scene> createScene();
    /// A new panel, set up and closed.
    static eng::Ptr<More_Game> create();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "More_Game"; }

    void MoreAppOpen();
    /// Puts the panel away without a sound, also while it is still opening.
    void MoreAppClose();
    /// The store page of list entry n (1 to 4); input is off for a second so it opens once.
    void More_App_Call(int n);
    /// "general_click.mp3", open or closed alike.
    void MP_FullAds();
    void Tap_Sound();

    /// Everything the panel shows; fully opaque whenever the panel is closed.
    [[nodiscard]] eng::Layer* container() const { return m_container; }

protected:
    More_Game() = default;

private:
    void buildFrame();
    void buildList();
    void onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type);

    eng::Layer* m_container = nullptr;
    eng::ScrollView* m_list = nullptr;
};
