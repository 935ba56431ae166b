#pragma once
// A more-apps corner button with a banner that slides in from the right 2 s after set-up and out
// to the left when closed. No scene of the game opens it; both its button and its banner lead to
// the host's more-games call, which does nothing.
#include "eng/Engine.h"
#include "services/SceneLayer.h"

class MoreApp : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "MoreApp"; }

    void MoreAppBanner_Come();
    void MoreAppBanner_Out();
    /// MoreAppBanner_Come after `delay` seconds.
    void MoreAppBanner_call(float delay);
    /// The next of the four corner icons.
    void Change_MoreAppIcon();
    void menuCloseCallback();

protected:
    MoreApp() = default;

private:
    void buildCornerButton();
    void buildBanner();
    void MoreAction();
    void CloseAction();
    void MoreAppRedirect();
    void MoreAppBanner_Nevigate();

    int m_iconCounter = 1;
    eng::MenuItemImage* m_corner = nullptr;
    eng::Sprite* m_icon = nullptr;
    eng::MenuItemImage* m_backdrop = nullptr;
    eng::Layer* m_banner = nullptr;
    eng::MenuItemImage* m_close = nullptr;
};
