#pragma once

// Where the preview opens beside the main window, and how large it may be
// there: always whole within the screen's available area.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace hueloom::ingame_preview {

inline constexpr int kGap = 8;
// The window is never wider than this, nor narrower than kNarrowest unless
// the room is.
inline constexpr int kWidest = 640;
inline constexpr int kNarrowest = 400;
// The least room beside the main window worth opening in; with less on
// both sides the window opens below or above the main window instead, and
// where neither has room, over the side of the screen farther from it.
inline constexpr int kLeastRoomBeside = 320;

struct Side {
    enum { Right, Left, Below, Above, FarSide } where;
    int widthLimit;
    int heightLimit;
};

// The screen the frame is on, or the main one.
QRect screenAround(const QRect& frame);

// Right of the frame or left of it, on the side with more room (right when
// the narrowest window fits there); without room on either side, below it,
// else above it, where the window fits at its least height. Where nothing
// fits, over the side of the screen farther from the frame's middle, on
// top of part of the frame. The outer frame of the window is not known
// before it shows: `extra` stands in for it.
Side sideFor(const QRect& frame, int leastHeight, const QSize& extra, const QRect& screen);

// The window's top-left corner on that side, moved as little as needed to
// keep all of the window on the screen.
QPoint placeAt(const Side& side, const QRect& frame, const QSize& size, const QSize& extra,
               const QRect& screen);

// The top-left corner nearest to the window's that keeps it, with its outer
// frame, on the screen; its top-left corner when it is larger than the
// screen.
QPoint withinScreen(const QRect& window, const QSize& extra, const QRect& screen);

} // namespace hueloom::ingame_preview
