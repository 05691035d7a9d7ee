#include "widgets_p.h"

#include "colour_words.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>

#include <cmath>

namespace hueloom::ingame_preview {

NameCanvas::NameCanvas(NamePicture::Parts parts, QWidget* parent)
    : QWidget(parent)
    , m_parts(parts)
    , m_picture(nullptr, parts) {
    setName(nullptr);
}

void NameCanvas::setName(const game_text::EncodedName* name) {
    m_picture = NamePicture(name, m_parts, &m_picture);
    setAccessibleDescription(name ? readAloud(m_picture.gamePieces())
                                  : QStringLiteral("no name: the main window is closed"));
    const QSizeF size = m_picture.size();
    setMinimumSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    setFixedHeight(int(std::ceil(size.height())));
    update();
}

QSize NameCanvas::sizeHint() const {
    return m_picture.size().toSize();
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

void NameView::setName(const game_text::EncodedName* name) {
    m_canvas->setName(name);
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
    bar->setValue(bar->maximum());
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
