#pragma once

// Where the preview opens beside the main window, and how large it may be
// there: always whole within the screen's available area, and never over
// the boxes the player types in.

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
// both sides the window opens below or above the main window instead.
inline constexpr int kLeastRoomBeside = 320;
// Where neither fits, the window opens beside the boxes the player types
// in, over the main window's edge, if it can be this wide there; its rows
// scroll.
inline constexpr int kNarrowestBeside = 240;

struct Side {
    enum { Right, Left, Below, Above, FarSide } where;
    int widthLimit;
    int heightLimit;
    // What the window opens next to: the frame, or the boxes to keep in
    // view stretched to the frame's top and bottom (beside them) or its
    // sides (below or above them); and how far from it.
    QRect next;
    int gap;
};

// The screen the frame is on, or the main one.
QRect screenAround(const QRect& frame);

// Where the window goes, first choice first:
// - right of the frame or left of it, on the side with more room (right
//   when the narrowest window fits there);
// - below the frame, else above it, where the window fits at its least
//   height;
// - beside `keep` (the part of the frame that must stay in view: the main
//   window's name and key boxes), over the frame's edge, where the window
//   can be kNarrowestBeside wide;
// - else in the largest room around `keep`, however small, the rows
//   scrolling; only where `keep` leaves no room at all, over the side of the
//   screen farther from the frame's middle.
// An empty `keep` keeps the whole frame in view. The outer frame of the
// window is not known before it shows: `extra` stands in for it.
Side sideFor(const QRect& frame, const QRect& keep, int leastHeight, const QSize& extra,
             const QRect& screen);

// The window's top-left corner on that side, moved as little as needed to
// keep all of the window on the screen.
QPoint placeAt(const Side& side, const QSize& size, const QSize& extra, const QRect& screen);

// The top-left corner nearest to the window's that keeps it, with its outer
// frame, on the screen; its top-left corner when it is larger than the
// screen.
QPoint withinScreen(const QRect& window, const QSize& extra, const QRect& screen);

} // namespace hueloom::ingame_preview
