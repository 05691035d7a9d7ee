#pragma once

// The Qt widgets behind the design's window and its plain control kinds.

#include "design.h"
#include "routes_p.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace hueloom::forms {

// The top-level widget of an open window. Closing it closes the window.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(const WindowDesign& design, QWidget* parent = nullptr);

signals:
    // The player or the program closed the window; it is deleted next.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// A captioned frame drawn as the classic etched box, its caption breaking
// the top line near the left corner.
class FormFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit FormFrame(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture stretched over its box, as a QLabel with scaled contents shows
// it. Only the picture scaled to the box is kept, at the pixel ratio of its
// screen: the banner's 1167 x 233 pixels would take a megabyte more. Made on
// the worker that read the file, it spares the first paint the scaling; for
// another box or screen the file is read and scaled again.
class FormPicture : public QLabel {
    Q_OBJECT
public:
    explicit FormPicture(QWidget* parent = nullptr);

    // The picture in the file at path, and its scaling to the box where the
    // reader made one.
    void setPicture(const QString& path, const QImage& scaled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture scaled to the box at the widget's pixel ratio; null when
    // the file cannot be read.
    QPixmap scaledToBox();

    QString m_path;
    QPixmap m_scaled;
    QSize m_scaledSize; // what m_scaled was made for, read or not
};

// A command button. A standard button wraps its caption at word boundaries
// inside its box, as the classic buttons do; a graphical one shows a face
// filled with its colour and its picture centred, without a caption.
class FormButton : public QPushButton {
    Q_OBJECT
public:
    explicit FormButton(const ControlDesign& design, QWidget* parent = nullptr);

    // Shown centred on a graphical button's face.
    void setPicture(const QPixmap& picture);
    void setFace(const QColor& face);
    QColor faceColour() const { return m_face; }
    bool isGraphical() const { return m_graphical; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_face;
    QPixmap m_picture;
    bool m_graphical = false;
    bool m_hasFace = false;
};

// A single-line text box that raises GotFocus after Qt's own focus handling
// (which selects everything on Tab), so the handler has the last word on
// the caret and the selection.
class FormTextBox : public QLineEdit {
    Q_OBJECT
public:
    FormTextBox(const ControlDesign& design, const ControlEvents& events,
                QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<void()> m_gotFocus;
    std::vector<ContextEntry> m_contextEntries;
    bool m_focusedByPress = false;
    QElapsedTimer m_activatedAt; // when the window's activation brought the focus
};

// The design's alignment as Qt's horizontal flag.
Qt::Alignment horizontalAlignment(Alignment alignment);

// Removes line breaks so a single-line box never holds more than one line.
QString singleLine(QString text);

} // namespace hueloom::forms
