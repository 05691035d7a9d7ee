#pragma once

// The preview window's own controls: the painted name, and a picker for one
// of the game's 1000 custom colours.

#include "game_text/gradient.h"
#include "name_picture.h"

#include <QScrollArea>
#include <QWidget>

#include <optional>

class QLabel;
class QSpinBox;

namespace hueloom::ingame_preview {

// A NamePicture in a widget, scrolled to its end as the name grows; its
// accessible description reads the colours.
class NameCanvas : public QWidget {
    Q_OBJECT
public:
    explicit NameCanvas(NamePicture::Parts parts, QWidget* parent = nullptr);

    // nullptr for no name.
    void setName(const game_text::EncodedName* name);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NamePicture::Parts m_parts;
    NamePicture m_picture;
};

// A NameCanvas that scrolls sideways when the name is wider than the
// window, with room for the scroll bar only then, and keeps the end of the
// name in view, where the player types.
class NameView : public QScrollArea {
    Q_OBJECT
public:
    explicit NameView(NamePicture::Parts parts, QWidget* parent = nullptr);

    NameCanvas* canvas() const { return m_canvas; }
    void setName(const game_text::EncodedName* name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    NameCanvas* m_canvas;
};

// Three levels 0-9 for red, green and blue, with a swatch and the code.
class LevelPicker : public QWidget {
    Q_OBJECT
public:
    LevelPicker(const QString& label, game_text::Level3 level, QWidget* parent = nullptr);

    game_text::Level3 level() const;

signals:
    void changed();

private:
    void showLevel();

    QSpinBox* m_red;
    QSpinBox* m_green;
    QSpinBox* m_blue;
    QLabel* m_swatch;
    QLabel* m_code;
};

} // namespace hueloom::ingame_preview
