#include "placement_p.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace hueloom::ingame_preview {

QRect screenAround(const QRect& frame) {
    const QScreen* screen = frame.isValid() ? QGuiApplication::screenAt(frame.center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
}

Side sideFor(const QRect& frame, int leastHeight, const QSize& extra, const QRect& screen) {
    const int roomRight = screen.right() - frame.right() - kGap - extra.width();
    const int roomLeft = frame.left() - screen.left() - kGap - extra.width();
    const int tallest = screen.height() - extra.height();
    if (std::max(roomRight, roomLeft) >= kLeastRoomBeside) {
        if (roomRight >= kNarrowest || roomRight >= roomLeft)
            return {Side::Right, std::min(kWidest, roomRight), tallest};
        return {Side::Left, std::min(kWidest, roomLeft), tallest};
    }
    const int widest = std::min(kWidest, screen.width() - extra.width());
    const int roomBelow = screen.bottom() - frame.bottom() - kGap - extra.height();
    const int roomAbove = frame.top() - screen.top() - kGap - extra.height();
    if (roomBelow >= leastHeight)
        return {Side::Below, widest, roomBelow};
    if (roomAbove >= leastHeight)
        return {Side::Above, widest, roomAbove};
    return {Side::Right, kNarrowest, tallest};
}

QPoint placeAt(const Side& side, const QRect& frame, const QSize& size, const QSize& extra,
               const QRect& screen) {
    const int top = std::max(
        screen.top(), std::min(frame.top(), screen.bottom() - extra.height() - size.height()));
    switch (side.where) {
    case Side::Right:
        return {frame.right() + 1 + kGap, top};
    case Side::Left:
        return {frame.left() - kGap - extra.width() - size.width(), top};
    case Side::Below:
        return {frame.left(), frame.bottom() + 1 + kGap};
    case Side::Above:
        break;
    }
    return {frame.left(), frame.top() - kGap - extra.height() - size.height()};
}

} // namespace hueloom::ingame_preview
