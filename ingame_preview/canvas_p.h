#pragma once

// The places draw straight into a picture's pixels: each glyph is its
// rectangle of the page, stretched to its size on the canvas and blended in
// the text colour times the page's alpha, as the game's renderer does.

#include "game_text/colour.h"

#include <QImage>
#include <QRect>

#include <utility>
#include <vector>

namespace hueloom::ingame_preview {

using game_text::Rgba;
// What drawing costs on this thread while one of these lives: the canvas
// pixels visited and the largest picture drawn from. The caps on what a
// font may claim keep both small whatever the font says (tests).
struct DrawCost {
    DrawCost();
    ~DrawCost();
    DrawCost(const DrawCost&) = delete;
    DrawCost& operator=(const DrawCost&) = delete;
    qint64 pixels = 0;         // visited by a fill or a stretch
    qint64 largestPicture = 0; // pixels of the largest picture stretched
    // The one counting on this thread, or null.
    static DrawCost* current();
};

class Canvas {
public:
    Canvas(QImage& image, int scale);

    int scale() const { return m_scale; }
    // Canvas coordinates from here on start at y = top.
    void setOrigin(float top) { m_top = top; }
    void setClip(float left, float top, float width, float height);
    void clearClip() { m_clip = m_image.rect(); }
    // The columns (device pixels) text has been drawn in since the last
    // reset, and areas marked as belonging to it; empty when none.
    void resetInk() { m_ink = {}; }
    std::pair<int, int> ink() const { return m_ink; }
    void markInk(float left, float width);
    // Whether a pen at x (canvas) is past the clip's right edge.
    bool pastRight(float x) const { return device(x) > m_clip.right(); }

    void fill(float left, float top, float width, float height, QRgb colour);

    // A picture's rectangle (in its own pixels) stretched to a rectangle
    // of the canvas, each pixel taking the source pixel under its centre:
    // coverage from an alpha page in the colour given, or the picture's own
    // colours times the colour given.
    void stretch(const QImage& source, QRectF from, QRectF to, Rgba colour, bool ownColours);

private:
    int device(float canvas) const;
    void addInk(const QRect& area);
    QRgb* row(int y) const {
        return reinterpret_cast<QRgb*>(m_bits + qsizetype(y) * m_bytesPerLine);
    }

    QImage& m_image;
    int m_scale;
    float m_top = 0;
    QRect m_clip;
    uchar* m_bits;
    qsizetype m_bytesPerLine;
    std::vector<int> m_columns;      // the source column under each pixel of a row
    std::pair<int, int> m_ink{0, 0}; // [first, last + 1) column
};

} // namespace hueloom::ingame_preview
