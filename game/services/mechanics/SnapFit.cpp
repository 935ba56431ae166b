#include "services/mechanics/SnapFit.h"

#include <utility>

#include "eng/Engine.h"
#include "services/ViewScales.h"

namespace {

// The move home carries this tag, so a pick can stop it and the piece follows the finger only.
constexpr int kHomeTag = 0x7c03;

}  // namespace

int SnapFit::add(eng::Node* piece, eng::Node* outline) {
    if (!piece || (!outline && !m_numbers.target)) {
        eng::logf("%s:%d: a piece without node or outline", __FILE__, __LINE__);
        return -1;
    }
    m_pieces.push_back({piece, outline, piece->getPosition(), false});
    return size() - 1;
}

eng::Node* SnapFit::piece(int i) const {
    return i >= 0 && i < size() ? m_pieces[static_cast<size_t>(i)].node : nullptr;
}

eng::Node* SnapFit::outline(int i) const {
    return i >= 0 && i < size() ? m_pieces[static_cast<size_t>(i)].outline : nullptr;
}

eng::Vec2 SnapFit::home(int i) const {
    return i >= 0 && i < size() ? m_pieces[static_cast<size_t>(i)].home : eng::Vec2();
}

bool SnapFit::isPlaced(int i) const {
    return i >= 0 && i < size() && m_pieces[static_cast<size_t>(i)].placed;
}

int SnapFit::firstOpen() const {
    for (int i = 0; i < size(); ++i)
        if (!isPlaced(i)) return i;
    return -1;
}

int SnapFit::pick(eng::Vec2 p) {
    if (m_carried >= 0) return -1;
    for (int i = 0; i < size(); ++i) {
        Piece& piece = m_pieces[static_cast<size_t>(i)];
        if (piece.placed || !piece.node->getBoundingBox().containsPoint(p)) continue;
        if (m_numbers.idleOnly && piece.node->getNumberOfRunningActions() > 0) continue;
        if (m_numbers.shownOnly && (!piece.node->isVisible() || piece.node->getOpacity() != 255)) continue;
        m_carried = i;
        piece.node->stopAllActionsByTag(kHomeTag);
        if (m_numbers.putAtFinger) piece.node->setPosition(p);
        if (m_numbers.carriedZ) piece.node->setLocalZOrder(*m_numbers.carriedZ);
        if (m_numbers.guide)
            for (const Piece& other : m_pieces)
                if (other.outline && other.outline->getOpacity() == 0)
                    other.outline->setOpacity(*m_numbers.guide);
        return i;
    }
    return -1;
}

void SnapFit::carry(eng::Vec2 p) {
    if (m_carried < 0) return;
    eng::Vec2 offset = m_numbers.carryOffset;
    if (m_numbers.carryScaled) offset = ViewScales::current().scaled(offset);
    m_pieces[static_cast<size_t>(m_carried)].node->setPosition(p + offset);
}

bool SnapFit::fits() const {
    if (m_carried < 0) return false;
    const Piece& piece = m_pieces[static_cast<size_t>(m_carried)];
    const eng::Rect box = piece.node->getBoundingBox();
    if (m_numbers.fit == Fit::BoxHoldsOutline)
        return piece.outline && box.containsPoint(piece.outline->getPosition());
    if (m_numbers.fit == Fit::BoxMeetsOutline)
        return piece.outline && box.intersectsRect(piece.outline->getBoundingBox());
    if (m_numbers.fit == Fit::BoxMeetsSquare) {
        if (!piece.outline) return false;
        const eng::Vec2 corner = piece.outline->getPosition();
        return box.intersectsRect(eng::Rect(corner.x, corner.y, m_numbers.square, m_numbers.square));
    }
    const eng::Rect square(box.getMidX(), box.getMidY(), m_numbers.square, m_numbers.square);
    return square.intersectsRect(m_numbers.target ? *m_numbers.target : piece.outline->getBoundingBox());
}

int SnapFit::place() {
    if (m_carried < 0) return -1;
    const int i = std::exchange(m_carried, -1);
    Piece& piece = m_pieces[static_cast<size_t>(i)];
    piece.placed = true;
    ++m_placed;
    hideGuides(i);  // its own guide shows until the piece is in
    if (m_numbers.placedZ) piece.node->setLocalZOrder(*m_numbers.placedZ);
    eng::Node* shown = piece.node;
    if (piece.outline && m_numbers.placed == Placed::OnOutline)
        piece.node->setPosition(piece.outline->getPosition());
    if (piece.outline && m_numbers.placed == Placed::OutlineStandsIn) {
        piece.node->setVisible(false);
        piece.node->setPosition(kParkedPosition);
        piece.outline->setVisible(true);
        piece.outline->setOpacity(255);
        shown = piece.outline;
    }
    if (m_numbers.doneTag) shown->setTag(*m_numbers.doneTag);
    return i;
}

void SnapFit::letGo() {
    m_carried = -1;
}

void SnapFit::hideGuides(int except) {
    if (!m_numbers.guide) return;
    for (int i = 0; i < size(); ++i) {
        eng::Node* outline = m_pieces[static_cast<size_t>(i)].outline;
        if (i != except && outline && outline->getOpacity() == *m_numbers.guide) outline->setOpacity(0);
    }
}

void SnapFit::showOpenOutlines(bool shown) const {
    for (const Piece& piece : m_pieces)
        if (!piece.placed && piece.outline) piece.outline->setVisible(shown);
}

void SnapFit::sendHome(std::function<void()> arrived) {
    if (m_carried < 0) return;
    Piece& piece = m_pieces[static_cast<size_t>(std::exchange(m_carried, -1))];
    hideGuides();
    eng::Node* node = piece.node;
    const std::optional<int> z = m_numbers.homeZ;
    auto settle = [node, z, arrived = std::move(arrived)] {
        if (z) node->setLocalZOrder(*z);
        if (arrived) arrived();
    };
    if (m_numbers.homeTime <= 0) {
        node->setPosition(piece.home);
        settle();
        return;
    }
    auto home = eng::Sequence::create(
        {eng::MoveTo::create(m_numbers.homeTime, piece.home), eng::CallFunc::create(std::move(settle))});
    home->setTag(kHomeTag);
    node->runAction(home);
}
