#include "placement_p.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <array>

namespace hueloom::ingame_preview {

namespace {

// The room for the window, its outer frame included, on each side of a
// rectangle, a gap away from it.
struct Rooms {
    int right;
    int left;
    int below;
    int above;
};

Rooms roomsAround(const QRect& rect, int gap, const QSize& extra, const QRect& screen) {
    return {screen.right() - rect.right() - gap - extra.width(),
            rect.left() - screen.left() - gap - extra.width(),
            screen.bottom() - rect.bottom() - gap - extra.height(),
            rect.top() - screen.top() - gap - extra.height()};
}

} // namespace

QRect screenAround(const QRect& frame) {
    const QScreen* screen = frame.isValid() ? QGuiApplication::screenAt(frame.center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
}

Side sideFor(const QRect& frame, const QRect& keep, int leastHeight, const QSize& extra,
             const QRect& screen) {
    const int tallest = screen.height() - extra.height();
    const int widest = std::min(kWidest, screen.width() - extra.width());

    // Clear of the main window: beside it, else below or above it.
    const Rooms clear = roomsAround(frame, kGap, extra, screen);
    if (std::max(clear.right, clear.left) >= kLeastRoomBeside) {
        if (clear.right >= kNarrowest || clear.right >= clear.left)
            return {Side::Right, std::min(kWidest, clear.right), tallest, frame, kGap};
        return {Side::Left, std::min(kWidest, clear.left), tallest, frame, kGap};
    }
    if (clear.below >= leastHeight)
        return {Side::Below, widest, clear.below, frame, kGap};
    if (clear.above >= leastHeight)
        return {Side::Above, widest, clear.above, frame, kGap};

    // Over the main window's edge, never over the boxes the player types in.
    const QRect boxes = keep.isEmpty() ? frame : keep;
    const QRect besideBoxes(boxes.left(), frame.top(), boxes.width(), frame.height());
    const QRect overBoxes(frame.left(), boxes.top(), frame.width(), boxes.height());
    const Rooms near = roomsAround(boxes, 0, extra, screen);
    if (std::max(near.right, near.left) >= kNarrowestBeside) {
        if (near.right >= near.left)
            return {Side::Right, std::min(kWidest, near.right), tallest, besideBoxes, 0};
        return {Side::Left, std::min(kWidest, near.left), tallest, besideBoxes, 0};
    }
    // The largest room around them, however small.
    const std::array<Side, 4> sides{{
        {Side::Right, std::min(kWidest, near.right), tallest, besideBoxes, 0},
        {Side::Left, std::min(kWidest, near.left), tallest, besideBoxes, 0},
        {Side::Below, widest, near.below, overBoxes, 0},
        {Side::Above, widest, near.above, overBoxes, 0},
    }};
    const auto area = [](const Side& side) {
        return side.widthLimit > 0 && side.heightLimit > 0
                   ? qint64(side.widthLimit) * side.heightLimit
                   : 0;
    };
    const Side& roomiest = *std::ranges::max_element(sides, {}, area);
    if (area(roomiest) > 0)
        return roomiest;
    return {Side::FarSide, widest, tallest, frame, 0};
}

QPoint placeAt(const Side& side, const QSize& size, const QSize& extra, const QRect& screen) {
    const QRect& next = side.next;
    const int top = std::max(
        screen.top(), std::min(next.top(), screen.bottom() - extra.height() - size.height()));
    QPoint at;
    switch (side.where) {
    case Side::Right:
        at = {next.right() + 1 + side.gap, top};
        break;
    case Side::Left:
        at = {next.left() - side.gap - extra.width() - size.width(), top};
        break;
    case Side::Below:
        at = {next.left(), next.bottom() + 1 + side.gap};
        break;
    case Side::Above:
        at = {next.left(), next.top() - side.gap - extra.height() - size.height()};
        break;
    case Side::FarSide:
        at = {next.center().x() < screen.center().x()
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
