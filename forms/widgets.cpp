#include "widgets_p.h"

#include "picture_reader_p.h"
#include "text_p.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QValidator>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace hueloom::forms {

namespace {

// Keeps a line edit to one line whatever is typed or pasted into it.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        int before = 0;
        for (int i = 0; i < pos && i < input.size(); ++i) {
            if (input.at(i) == u'\r' || input.at(i) == u'\n')
                ++before;
        }
        input = singleLine(input);
        pos -= before;
        return Acceptable;
    }
};

// The palette a button with this face is drawn with, one object for all the
// buttons that show the same face over the same palette: the style keeps
// the bevels it has drawn by their palette's identity, so a palette changed
// anew for each paint would have every bevel drawn again, and every one of
// the custom colour window's ninety.
const QPalette& facePalette(const QPalette& palette, const QColor& face) {
    struct Face {
        QPalette palette;
        QRgb face;
        QPalette drawn;
    };
    static std::vector<Face> faces;
    for (const Face& known : faces) {
        if (known.face == face.rgba() && known.palette == palette)
            return known.drawn;
    }
    // A new theme's palettes replace the old ones.
    if (faces.size() >= 32)
        faces.clear();
    QPalette drawn = palette;
    drawn.setColor(QPalette::Button, face);
    faces.push_back({palette, face.rgba(), drawn});
    return faces.back().drawn;
}

} // namespace

Qt::Alignment horizontalAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Centre:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QString singleLine(QString text) {
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

FormWindow::FormWindow(const WindowDesign& design, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint |
                          (design.closeButton ? Qt::WindowCloseButtonHint : Qt::WindowType(0)) |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(toQString(design.name));
    setWindowTitle(toQString(design.caption));
    setFixedSize(twipsToPixels(design.clientWidth), twipsToPixels(design.clientHeight));
}

void FormWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

FormFrame::FormFrame(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {
    setFocusPolicy(Qt::NoFocus);
    // Frames are opaque: where one overlaps a picture, the picture is hidden.
    setAutoFillBackground(true);
}

void FormFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect box = rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(box.adjusted(1, 1, 0, 0));
    if (!title().isEmpty()) {
        const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        painter.fillRect(caption, palette().window());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter, title());
    }
}

FormPicture::FormPicture(QWidget* parent)
    : QLabel(parent) {
    setScaledContents(true);
}

void FormPicture::setPicture(const QString& path, const QImage& scaled) {
    m_path = path;
    m_scaled = QPixmap::fromImage(scaled);
    m_scaledSize = scaled.size();
    // What the label shows, which also makes it an image to assistive
    // technology; its own painting, which would scale it again, is not used.
    setPixmap(scaledToBox());
}

QPixmap FormPicture::scaledToBox() {
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const qreal ratio = devicePixelRatio();
    const QSize size = box.size() * ratio;
    if (m_scaledSize != size) {
        // Not the box or the screen it was made for.
        m_scaled = QPixmap::fromImage(scaledPicture(m_path, size));
        m_scaledSize = size;
    }
    m_scaled.setDevicePixelRatio(ratio);
    return m_scaled;
}

void FormPicture::paintEvent(QPaintEvent*) {
    // What QLabel draws for a picture it has scaled.
    QPainter painter(this);
    drawFrame(&painter);
    QPixmap shown = scaledToBox();
    if (shown.isNull())
        return;
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
    }
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemPixmap(&painter, box, QStyle::visualAlignment(layoutDirection(), alignment()),
                            shown);
}

FormButton::FormButton(const ControlDesign& design, QWidget* parent)
    : QPushButton(parent)
    , m_graphical(design.graphical) {
    setAutoDefault(false);
    setDefault(false);
    if (!design.graphical)
        setText(toQString(design.text));
}

void FormButton::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void FormButton::setFace(const QColor& face) {
    m_face = face;
    m_hasFace = face.isValid();
    update();
}

void FormButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = {};
    if (m_hasFace)
        option.palette = facePalette(option.palette, m_face);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const int shift = isDown() ? 1 : 0;
    if (m_graphical) {
        const QRect inner = rect().adjusted(2, 2, -2, -2);
        if (m_hasFace)
            painter.fillRect(inner, m_face);
        if (!m_picture.isNull()) {
            QRect target(QPoint(), m_picture.deviceIndependentSize().toSize());
            target.moveCenter(rect().center() + QPoint(shift, shift));
            painter.setClipRect(inner);
            painter.drawPixmap(target, m_picture);
            painter.setClipping(false);
        }
    } else {
        const QRect contents = style()
                                   ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
                                   .translated(shift, shift);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(contents, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

FormTextBox::FormTextBox(const ControlDesign& design, const ControlEvents& events, QWidget* parent)
    : QLineEdit(parent)
    , m_gotFocus(events.gotFocus)
    , m_contextEntries(events.contextEntries) {
    setValidator(new SingleLineValidator(this));
    // No length limit of our own (QLineEdit's default is 32767 characters).
    setMaxLength(std::numeric_limits<int>::max());
    setAlignment(horizontalAlignment(design.alignment) | Qt::AlignVCenter);
    setText(toQString(design.text));
    // Change: every change of the text, by the player or by the program.
    if (events.change)
        connect(this, &QLineEdit::textChanged, this, events.change);
}

void FormTextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A click that brings the focus goes on to place the caret where it
    // landed, so the handler runs once that is done, in mousePressEvent.
    m_focusedByPress = event->reason() == Qt::MouseFocusReason;
    // A context menu of the box itself does not take the focus away.
    if (m_gotFocus && !m_focusedByPress && event->reason() != Qt::PopupFocusReason)
        m_gotFocus();
    // A click into this box in an inactive window first activates the
    // window, which brings the focus back here, and then arrives as a
    // press: that press is still part of the focus gain.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        m_activatedAt.start();
    else
        m_activatedAt.invalidate();
}

void FormTextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_focusedByPress = false;
    m_activatedAt.invalidate();
}

void FormTextBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    const bool activatingClick =
        m_activatedAt.isValid() &&
        m_activatedAt.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    m_activatedAt.invalidate();
    if ((std::exchange(m_focusedByPress, false) || activatingClick) && m_gotFocus)
        m_gotFocus();
}

void FormTextBox::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    QAction* first = menu->actions().value(0);
    for (const ContextEntry& entry : m_contextEntries) {
        auto* action = new QAction(entry.text, menu.get());
        connect(action, &QAction::triggered, this, entry.run);
        menu->insertAction(first, action);
    }
    if (!m_contextEntries.empty())
        menu->insertSeparator(first);
    menu->exec(event->globalPos());
}

} // namespace hueloom::forms
