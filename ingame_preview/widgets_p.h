#pragma once

// The preview window's own controls: the painted name, and a picker for one
// of the game's 1000 custom colours.

#include "game_text/gradient.h"
#include "name_picture.h"

#include <QLabel>
#include <QScrollArea>
#include <QTextLayout>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QSpinBox;
class QVBoxLayout;

namespace hueloom::ingame_preview {

// Plain text that wraps where a line must break, inside a long word too (a
// pasted name has no blanks), so it never asks for more width than it gets
// and never cuts its text off: it takes the lines it needs instead.
class WrapLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrapLabel(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The text's lines at a width within the margins, kept while the text
    // stays: the layouts ask every label for its height again on each
    // change of any, and painting needs the lines once more; laying text
    // out is what costs.
    struct Lines {
        int width = -1;
        qreal height = 0;
        std::unique_ptr<QTextLayout> layout;
    };
    const Lines& linesAt(int width) const;
    mutable QString m_linesText;
    mutable std::array<Lines, 3> m_lines;
    mutable std::size_t m_nextLines = 0;
};

// Findings, each its own label, so a screen reader meets them one by one.
class FindingList : public QWidget {
    Q_OBJECT
public:
    FindingList(const QString& accessibleName, QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList items() const;

private:
    QVBoxLayout* m_layout;
    std::vector<WrapLabel*> m_labels;
    int m_shown = 0;
};

// A NamePicture in a widget, scrolled to its end as the name grows; its
// accessible description reads the colours.
class NameCanvas : public QWidget {
    Q_OBJECT
public:
    explicit NameCanvas(NamePicture::Parts parts, QWidget* parent = nullptr);

    // nullptr for no name; drawsIcon says which icon codes draw (by
    // default, those the game's own files define).
    void setName(const game_text::EncodedName* name, const game_text::IconTest& drawsIcon = {});
    bool hasName() const { return m_hasName; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize shownSize() const;
    NamePicture::Parts m_parts;
    NamePicture m_picture;
    bool m_hasName = false;
};

// A NameCanvas that scrolls sideways when the name is wider than the
// window, with room for the scroll bar only then, and keeps the end of the
// name in view, where the player types.
class NameView : public QScrollArea {
    Q_OBJECT
public:
    explicit NameView(NamePicture::Parts parts, QWidget* parent = nullptr);

    NameCanvas* canvas() const { return m_canvas; }
    void setName(const game_text::EncodedName* name, const game_text::IconTest& drawsIcon = {});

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
