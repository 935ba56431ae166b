/*
 * Reads the director's window size afresh on each call and stores nothing, so factors held across
 * a resize go stale; a square window counts as landscape.
 */
#include "services/ViewScales.h"

#include "eng/scene/Director.h"

ViewScales ViewScales::current() {
    eng::Size win = eng::Director::getInstance()->getWinSize();
    bool portrait = win.height > win.width;
    ViewScales s;
    s.sx = win.width / (portrait ? 768.0f : 1024.0f);
    s.sy = win.height / (portrait ? 1024.0f : 768.0f);
    s.mean = (s.sx + s.sy) / 2;
    return s;
}

eng::Vec2 windowCentre() {
    eng::Size win = eng::Director::getInstance()->getWinSize();
    return {win.width / 2, win.height / 2};
}
