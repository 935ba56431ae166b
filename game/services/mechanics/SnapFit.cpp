#include "services/mechanics/SnapFit.h"

#include <algorithm>
#include <utility>

#include "eng/Engine.h"
#include "services/ViewScales.h"

namespace {

// The move home carries this tag, so a pick can stop it and the piece follows the finger only.
constexpr int kHomeTag = 0x7c03;

}  // namespace

int SnapFit::add(eng::Node* piece, eng::Node* outline) {
    // An outline may be missing only when a fixed target or openPieces is set.
    if (!piece || (!outline && !m_numbers.target && !m_numbers.openPieces)) {
        eng::logf("%s:%d: a piece without node or outline", __FILE__, __LINE__);
        return -1;
    }
    // Home is where the piece stands at this moment, so it must be in position before it is added.
    // The single false is the flag of the main outline.
    m_pieces.push_back({piece, outline, piece->getPosition(), false, {}, {false}});
    return size() - 1;
}

void SnapFit::addOutline(int i, eng::Node* outline) {
    if (i < 0 || i >= size() || !outline) {
        eng::logf("%s:%d: no piece %d for a further outline", __FILE__, __LINE__, i);
        return;
    }
    Piece& piece = m_pieces[static_cast<size_t>(i)];
    // Both lists grow together: further[k] is tracked by filled[k + 1], because filled[0] belongs
    // to the main outline.
    piece.further.push_back(outline);
    piece.filled.push_back(false);
}

bool SnapFit::isFilled(int i, const eng::Node* outline) const {
    if (i < 0 || i >= size()) return false;
    const Piece& piece = m_pieces[static_cast<size_t>(i)];
    if (outline == piece.outline) return piece.filled[0];
    for (size_t k = 0; k < piece.further.size(); ++k)
        if (piece.further[k] == outline) return piece.filled[k + 1];
    return false;
}

// The first open outline met wins, the main one before the further ones in the order added,
// however much another overlaps. Filled ones are skipped, so a piece cannot land in the same
// outline twice.
eng::Node* SnapFit::openOutlineMet(const Piece& piece, const eng::Node* node) const {
    if (!piece.filled[0] && meets(node, piece.outline)) return piece.outline;
    for (size_t k = 0; k < piece.further.size(); ++k)
        if (!piece.filled[k + 1] && meets(node, piece.further[k])) return piece.further[k];
    return nullptr;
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
    // One piece at a time: a second touch gets -1 while a piece is in hand.
    if (m_carried >= 0) return -1;
    for (int i = 0; i < size(); ++i) {
        Piece& piece = m_pieces[static_cast<size_t>(i)];
        // Where pieces overlap, the one added first is taken, whatever the drawing order.
        if (piece.placed || !piece.node->getBoundingBox().containsPoint(p)) continue;
        if (m_numbers.idleOnly && piece.node->getNumberOfRunningActions() > 0) continue;
        if (m_numbers.shownOnly && (!piece.node->isVisible() || piece.node->getOpacity() != 255)) continue;
        m_carried = i;
        if (m_standIn) {
            m_standIn->setVisible(true);
            m_standIn->setPosition(p);
            if (!m_numbers.putAtFinger) carry(p);
            if (m_numbers.pieceHidesWhileCarried) piece.node->setVisible(false);
        } else {
            // The tag is on the whole sequence home, so stopping it also drops its last step:
            // homeZ is not applied and the arrived callback of that return does not run.
            piece.node->stopAllActionsByTag(kHomeTag);
            if (m_numbers.putAtFinger) piece.node->setPosition(p);
            if (m_numbers.carriedZ) piece.node->setLocalZOrder(*m_numbers.carriedZ);
        }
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
    carriedNode()->setPosition(p + offset);
}

eng::Node* SnapFit::carriedNode() const {
    if (m_carried < 0) return nullptr;
    return m_standIn ? m_standIn : m_pieces[static_cast<size_t>(m_carried)].node;
}

void SnapFit::parkStandIn(const Piece& piece) {
    if (!m_standIn) return;
    m_standIn->setVisible(false);
    m_standIn->setPosition(kParkedPosition);
    if (m_numbers.pieceHidesWhileCarried) piece.node->setVisible(true);
}

bool SnapFit::fits() const {
    if (m_carried < 0) return false;
    const Piece& piece = m_pieces[static_cast<size_t>(m_carried)];
    // A piece with a single outline is tested against that one alone; with further outlines only
    // those still open count.
    if (piece.further.empty()) return meets(carriedNode(), piece.outline);
    return openOutlineMet(piece, carriedNode()) != nullptr;
}

// Only DropBox and TopRightBox convert between parents. The other rules compare coordinates as
// they are, so piece and outline need to share one parent space.
bool SnapFit::meets(const eng::Node* piece, const eng::Node* outline) const {
    const eng::Rect box = piece->getBoundingBox();
    switch (m_numbers.fit) {
        case Fit::BoxHoldsOutline:
            return outline && box.containsPoint(outline->getPosition());
        case Fit::BoxMeetsOutline:
            return outline && box.intersectsRect(outline->getBoundingBox());
        case Fit::BoxMeetsSquare: {
            if (!outline) return false;
            // The outline's position is the square's lower-left corner: at (100, 100) with a
            // square of 40 it covers 100 to 140 both ways.
            const eng::Vec2 corner = outline->getPosition();
            return box.intersectsRect(eng::Rect(corner.x, corner.y, m_numbers.square, m_numbers.square));
        }
        case Fit::CentreSquare: {
            if (!outline && !m_numbers.target) return false;
            // The square starts at the box's centre and reaches up and right: a box from 0 to 80
            // with a square of 20 gives 40 to 60. A fixed target takes precedence over the
            // outline.
            const eng::Rect square(box.getMidX(), box.getMidY(), m_numbers.square, m_numbers.square);
            return square.intersectsRect(m_numbers.target ? *m_numbers.target : outline->getBoundingBox());
        }
        case Fit::DropBox: {
            if (!outline || !piece->getParent() || !outline->getParent()) return false;
            const eng::Vec2 centre = outline->getParent()->convertToNodeSpace(
                piece->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
            const eng::Size size = piece->getContentSize();
            // The corner comes from the piece's unscaled content size, the extent from dropBox. A
            // centre of (200, 200), content 60 x 40 and a lift of 10 put the corner at (170, 190).
            const eng::Rect drop(centre.x - size.width / 2, centre.y - size.height / 2 + m_numbers.dropLift,
                                 m_numbers.dropBox.width, m_numbers.dropBox.height);
            return drop.intersectsRect(outline->getBoundingBox());
        }
        case Fit::TopRightBox: {
            if (!outline || !piece->getParent() || !outline->getParent()) return false;
            const eng::Vec2 corner = outline->getParent()->convertToNodeSpace(
                piece->getParent()->convertToWorldSpace(piece->getPosition()));
            const eng::Size size = piece->getContentSize();
            // The piece's position serves as the top right corner: at (200, 150) with content 60 x
            // 40 the box spans 140 to 200 and 110 to 150.
            const eng::Rect drop(corner.x - size.width, corner.y - size.height, size.width, size.height);
            return drop.intersectsRect(outline->getBoundingBox());
        }
        case Fit::CentreSquares: {
            if (!outline) return false;
            const ViewScales s = m_numbers.squaresScaled ? ViewScales::current() : ViewScales{1, 1};
            const eng::Rect target = outline->getBoundingBox();
            // Both squares grow up and right from their centres, so reach depends on the side.
            // Unscaled, with the piece's centre at x 100 and a square of 50, an outline centre at
            // 140 is met, while one at 70 with a square of 20 ends at 90 and is not.
            const eng::Rect own(box.getMidX(), box.getMidY(), m_numbers.square * s.sx,
                                m_numbers.square * s.sy);
            const eng::Rect theirs(target.getMidX(), target.getMidY(), m_numbers.outlineSquare * s.sx,
                                   m_numbers.outlineSquare * s.sy);
            return own.intersectsRect(theirs);
        }
    }
    return false;
}

// Looks at the main outlines of all pieces, placed ones included, so the index returned may belong
// to another piece than the one in hand.
int SnapFit::firstMet() const {
    if (m_carried < 0) return -1;
    const eng::Node* carried = carriedNode();
    for (int i = 0; i < size(); ++i)
        if (meets(carried, m_pieces[static_cast<size_t>(i)].outline)) return i;
    return -1;
}

void SnapFit::setHome(int i, eng::Vec2 p) {
    if (i >= 0 && i < size()) m_pieces[static_cast<size_t>(i)].home = p;
}

// Scale 0 is the mark of a waiting piece; refillTray() finds the next one by it.
void SnapFit::setWaiting(int firstWaiting) {
    m_firstWaiting = firstWaiting;
    for (int i = std::max(0, firstWaiting); i < size(); ++i)
        m_pieces[static_cast<size_t>(i)].node->setScale(0);
}

int SnapFit::refillTray(float growTime) {
    // Nothing comes in before a placement has freed a slot. Only the latest slot is remembered, so
    // a refill belongs right after its placement.
    if (m_firstWaiting < 0 || !m_slotFreed) return -1;
    for (int i = m_firstWaiting; i < size(); ++i) {
        Piece& piece = m_pieces[static_cast<size_t>(i)];
        // A piece already growing in (this frame) is on its way.
        if (piece.placed || piece.node->getScaleX() != 0 || piece.node->getNumberOfRunningActions() > 0)
            continue;
        const ViewScales s = ViewScales::current();
        // The slot becomes the newcomer's home, so sendHome() later returns it to the tray and not
        // to where it was added.
        piece.home = m_freedSlot;
        piece.node->setVisible(true);
        piece.node->setPosition(m_freedSlot);
        piece.node->runAction(eng::ScaleTo::create(growTime, s.sx, s.sy));
        return i;
    }
    return -1;
}

// Does not ask whether the piece fits: the caller checks fits() first or decides by its own rule.
int SnapFit::place() {
    if (m_carried < 0) return -1;
    Piece& piece = m_pieces[static_cast<size_t>(m_carried)];
    // Looked up before the hand is emptied, since carriedNode() gives null once m_carried is -1.
    eng::Node* met = piece.further.empty() ? nullptr : openOutlineMet(piece, carriedNode());
    const int i = std::exchange(m_carried, -1);
    if (!piece.further.empty()) return placeInto(i, met);
    m_lastFilled = piece.outline;
    piece.filled[0] = true;
    piece.placed = true;
    ++m_placed;
    m_freedSlot = piece.home;
    m_slotFreed = true;
    hideGuides(i);  // its own guide shows until the piece is in
    // Must come before the OutlineStandsIn step, because it can make the piece visible again.
    parkStandIn(piece);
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
    // The tag goes to the node left on show: the outline when it stands in, else the piece.
    if (m_numbers.doneTag) shown->setTag(*m_numbers.doneTag);
    return i;
}

int SnapFit::placeInto(int i, eng::Node* outline) {
    Piece& piece = m_pieces[static_cast<size_t>(i)];
    // When no outline was met, the main one is filled if still open, else the first open further
    // one. With flags {true, false, false} that is further[0], leaving {true, true, false}, and
    // the piece stays in play.
    if (!outline) outline = piece.filled[0] ? nullptr : piece.outline;
    for (size_t k = 0; !outline && k < piece.further.size(); ++k)
        if (!piece.filled[k + 1]) outline = piece.further[k];
    if (outline == piece.outline) piece.filled[0] = true;
    for (size_t k = 0; k < piece.further.size(); ++k)
        if (piece.further[k] == outline) piece.filled[k + 1] = true;
    m_lastFilled = outline;
    const bool all = std::all_of(piece.filled.begin(), piece.filled.end(), [](bool f) { return f; });
    hideGuides();
    parkStandIn(piece);
    if (!m_standIn) piece.node->setPosition(piece.home);
    if (outline && m_numbers.placed == Placed::OutlineStandsIn) {
        outline->setVisible(true);
        outline->setOpacity(255);
    }
    // The slot is freed and the piece counted only with its last outline, so refillTray() cannot
    // put another piece on a home still in use.
    if (!all) return i;
    piece.placed = true;
    ++m_placed;
    m_freedSlot = piece.home;
    m_slotFreed = true;
    if (m_numbers.placed == Placed::OutlineStandsIn) {
        piece.node->setVisible(false);
        piece.node->setPosition(kParkedPosition);
    }
    if (m_numbers.doneTag && outline) outline->setTag(*m_numbers.doneTag);
    return i;
}

void SnapFit::letGo() {
    m_carried = -1;
}

void SnapFit::hideGuides(int except) {
    if (!m_numbers.guide) return;
    for (int i = 0; i < size(); ++i) {
        eng::Node* outline = m_pieces[static_cast<size_t>(i)].outline;
        // A guide is known by its exact opacity, so outlines raised to 255 by a placement stay.
        if (i != except && outline && outline->getOpacity() == *m_numbers.guide) outline->setOpacity(0);
    }
}

void SnapFit::showOpenOutlines(bool shown) const {
    // Outlines of placed pieces are skipped, as they may be standing in for their piece.
    for (const Piece& piece : m_pieces)
        if (!piece.placed && piece.outline) piece.outline->setVisible(shown);
}

void SnapFit::sendHome(std::function<void()> arrived) {
    if (m_carried < 0) return;
    // The hand is empty from here on, so another piece can be picked while this one is still
    // travelling.
    Piece& piece = m_pieces[static_cast<size_t>(std::exchange(m_carried, -1))];
    hideGuides();
    if (m_standIn) {
        // The piece never left its place: only the stand-in goes.
        parkStandIn(piece);
        if (arrived) arrived();
        return;
    }
    eng::Node* node = piece.node;
    const std::optional<int> z = m_numbers.homeZ;
    // Node and z are captured by value because the move ends later, when an add() may have moved
    // the pieces in memory.
    auto settle = [node, z, arrived = std::move(arrived)] {
        if (z) node->setLocalZOrder(*z);
        if (arrived) arrived();
    };
    if (m_numbers.homeTime <= 0) {
        node->setPosition(piece.home);
        settle();
        return;
    }
    eng::Ptr<eng::ActionInterval> move = eng::MoveTo::create(m_numbers.homeTime, piece.home);
    if (m_numbers.homeEases) move = eng::EaseBackOut::create(move);
    auto home = eng::Sequence::create({move, eng::CallFunc::create(std::move(settle))});
    home->setTag(kHomeTag);
    node->runAction(home);
}
