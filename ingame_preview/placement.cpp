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
    return {Side::FarSide, widest, tallest};
}

QPoint placeAt(const Side& side, const QRect& frame, const QSize& size, const QSize& extra,
               const QRect& screen) {
    const int top = std::max(
        screen.top(), std::min(frame.top(), screen.bottom() - extra.height() - size.height()));
    QPoint at;
    switch (side.where) {
    case Side::Right:
        at = {frame.right() + 1 + kGap, top};
        break;
    case Side::Left:
        at = {frame.left() - kGap - extra.width() - size.width(), top};
        break;
    case Side::Below:
        at = {frame.left(), frame.bottom() + 1 + kGap};
        break;
    case Side::Above:
        at = {frame.left(), frame.top() - kGap - extra.height() - size.height()};
        break;
    case Side::FarSide:
        at = {frame.center().x() < screen.center().x()
                  ? screen.right() + 1 - extra.width() - size.width()
                  : screen.left(),
              top};
        break;
    }
    return withinScreen(QRect(at, size), extra, screen);
}

QPoint withinScreen(const QRect& window, const QSize& extra, const QRect& screen) {
    const auto fit = [](int at, int length, int first, int last) {
        return std::max(first, std::min(at, last + 1 - length));
    };
    return {fit(window.x(), window.width() + extra.width(), screen.left(), screen.right()),
            fit(window.y(), window.height() + extra.height(), screen.top(), screen.bottom())};
}

} // namespace hueloom::ingame_preview
