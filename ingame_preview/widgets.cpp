#include "widgets_p.h"

#include "colour_words.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace hueloom::ingame_preview {

namespace {

// Lays the text out in lines of the width; returns the height they take.
qreal layOut(QTextLayout& layout, qreal width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

WrapLabel::WrapLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const WrapLabel::Lines& WrapLabel::linesAt(int width) const {
    const QString shown = text();
    if (shown != m_linesText) {
        m_linesText = shown;
        for (Lines& lines : m_lines)
            lines = {};
    }
    for (const Lines& lines : m_lines) {
        if (lines.width == width)
            return lines;
    }
    Lines& lines = m_lines[m_nextLines++ % m_lines.size()];
    lines.layout = std::make_unique<QTextLayout>(shown, font());
    lines.height = layOut(*lines.layout, width);
    lines.width = width;
    return lines;
}

int WrapLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const qreal height = linesAt(width - margins.left() - margins.right()).height;
    return int(std::ceil(height)) + margins.top() + margins.bottom();
}

void WrapLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        for (Lines& lines : m_lines)
            lines = {};
    }
    QLabel::changeEvent(event);
}

// Fifty characters wide until a layout gives the label its width, then that
// width: the layouts ask every label for its hint, and their own height at
// it, on each change of any, and a height for another width would lay the
// text out once more.
QSize WrapLabel::sizeHint() const {
    const int width =
        testAttribute(Qt::WA_Resized) ? this->width() : fontMetrics().averageCharWidth() * 50;
    return {width, heightForWidth(width)};
}

// One line of a few characters: the height a width takes comes from
// heightForWidth, so the least height never stands for the longest text.
QSize WrapLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().averageCharWidth() * 8 + margins.left() + margins.right(),
            fontMetrics().lineSpacing() + margins.top() + margins.bottom()};
}

void WrapLabel::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const QRect area = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    linesAt(area.width()).layout->draw(&painter, area.topLeft());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

FindingList::FindingList(const QString& accessibleName, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    setAccessibleName(accessibleName);
}

void FindingList::setItems(const QStringList& items) {
    // Labels are kept for the next change: typing changes few of them.
    while (m_labels.size() < std::size_t(items.size())) {
        auto* label = new WrapLabel(this);
        label->setObjectName(QStringLiteral("finding"));
        label->setFocusPolicy(Qt::TabFocus);
        m_layout->addWidget(label);
        m_labels.push_back(label);
    }
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        WrapLabel* label = m_labels[i];
        const bool shown = i < std::size_t(items.size());
        if (shown && label->text() != items[qsizetype(i)]) {
            label->setText(items[qsizetype(i)]);
            label->setAccessibleName(items[qsizetype(i)]);
        }
        if (shown) {
            label->setAccessibleDescription(
                QStringLiteral("%1, %2 of %3").arg(accessibleName()).arg(i + 1).arg(items.size()));
        }
        label->setVisible(shown);
    }
    m_shown = int(items.size());
    updateGeometry();
}

QStringList FindingList::items() const {
    QStringList items;
    for (int i = 0; i < m_shown; ++i)
        items.append(m_labels[std::size_t(i)]->text());
    return items;
}

NameCanvas::NameCanvas(NamePicture::Parts parts, QWidget* parent)
    : QWidget(parent)
    , m_parts(parts)
    , m_picture(nullptr, parts) {
    setName(nullptr);
}

void NameCanvas::setName(const game_text::EncodedName* name, const game_text::IconTest& drawsIcon) {
    m_picture = NamePicture(name, m_parts, &m_picture, drawsIcon);
    m_hasName = name != nullptr;
    const bool console = m_parts == NamePicture::Parts::ConsoleOnly;
    setAccessibleDescription(
        name ? readAloud(console ? m_picture.consolePieces() : m_picture.gamePieces())
             : QStringLiteral("no name: the main window is closed"));
    const QSize size = shownSize();
    setMinimumSize(size);
    setFixedHeight(size.height());
    update();
}

// The picture as far as the canvas shows it: no wider or taller than the
// most any picture of a name is drawn, however long the name.
QSize NameCanvas::shownSize() const {
    const QSizeF size = m_picture.size();
    return {int(std::ceil(std::min(size.width(), qreal(kMaxPictureSide)))),
            int(std::ceil(std::min(size.height(), qreal(kMaxPictureSide))))};
}

QSize NameCanvas::sizeHint() const {
    return shownSize();
}

void NameCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(event->rect());
    m_picture.paint(painter, event->rect(), width());
}

NameView::NameView(NamePicture::Parts parts, QWidget* parent)
    : QScrollArea(parent)
    , m_canvas(new NameCanvas(parts)) {
    setWidget(m_canvas);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    fit();
}

void NameView::setName(const game_text::EncodedName* name, const game_text::IconTest& drawsIcon) {
    m_canvas->setName(name, drawsIcon);
    fit();
}

void NameView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fit();
}

void NameView::fit() {
    QScrollBar* bar = horizontalScrollBar();
    const bool overflows = m_canvas->minimumWidth() > width();
    setFixedHeight(m_canvas->height() + (overflows ? bar->sizeHint().height() : 0));
    // The end of the name is where the player types; the sentence that
    // there is no name is read from its start.
    bar->setValue(m_canvas->hasName() ? bar->maximum() : 0);
}

LevelPicker::LevelPicker(const QString& label, game_text::Level3 level, QWidget* parent)
    : QWidget(parent)
    , m_red(new QSpinBox(this))
    , m_green(new QSpinBox(this))
    , m_blue(new QSpinBox(this))
    , m_swatch(new QLabel(this))
    , m_code(new QLabel(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(label, this);
    caption->setMinimumWidth(40);
    layout->addWidget(caption);
    const struct {
        QSpinBox* box;
        const char16_t* channel;
        int value;
    } channels[] = {
        {m_red, u"red", level.r}, {m_green, u"green", level.g}, {m_blue, u"blue", level.b}};
    for (const auto& channel : channels) {
        channel.box->setRange(0, 9);
        channel.box->setValue(channel.value);
        const QString channelName = QString::fromUtf16(channel.channel);
        channel.box->setAccessibleName(QStringLiteral("%1, %2 level").arg(label, channelName));
        channel.box->setToolTip(QStringLiteral("%1 level, 0 to 9").arg(channelName));
        connect(channel.box, &QSpinBox::valueChanged, this, [this] {
            showLevel();
            emit changed();
        });
        layout->addWidget(channel.box);
    }
    m_swatch->setFixedSize(22, 22);
    m_swatch->setAutoFillBackground(true);
    layout->addWidget(m_swatch);
    layout->addWidget(m_code);
    layout->addStretch();
    showLevel();
}

game_text::Level3 LevelPicker::level() const {
    return {m_red->value(), m_green->value(), m_blue->value()};
}

void LevelPicker::showLevel() {
    const game_text::Rgb colour = game_text::levelColour(level());
    QPalette palette = m_swatch->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(colour.r, colour.g, colour.b));
    m_swatch->setPalette(palette);
    m_code->setText(QStringLiteral("^c") + game_text::levelCode(level()));
}

} // namespace hueloom::ingame_preview
