/*
 * One flag, m_busy, shuts play() from a start until the owner node's timer, stop() or rearm()
 * clears it. The last two also cancel that timer, so an old one cannot close a later window early.
 */
#include "services/mechanics/SoundWindow.h"

#include "eng/base/Log.h"
#include "eng/media/AudioEngine.h"
#include "eng/scene/Node.h"

bool SoundWindow::play() {
    if (m_busy) return false;
    // Tested before m_busy is set, so a refused start leaves the window closed.
    if (!m_owner) {
        eng::logf("%s:%d: a sound window without owner", __FILE__, __LINE__);
        return false;
    }
    m_busy = true;
    if (m_numbers.file)
        m_soundId = eng::AudioEngine::getInstance()->playEffect(m_numbers.file, false, 1.0f, 0.0f, 1.0f);
    m_windowEnd.cancel();
    m_windowEnd = m_owner->after(m_numbers.window, [this] { windowEnds(); });
    return true;
}

void SoundWindow::stop() {
    eng::AudioEngine::getInstance()->stopEffect(m_soundId);
    rearm();
}

void SoundWindow::cutKeepingWindow() {
    eng::AudioEngine::getInstance()->stopEffect(m_soundId);
}

void SoundWindow::rearm() {
    m_busy = false;
    m_windowEnd.cancel();
}

void SoundWindow::windowEnds() {
    m_busy = false;
    if (m_numbers.cutAtWindowEnd) eng::AudioEngine::getInstance()->stopEffect(m_soundId);
}
