#include "builder_p.h"

#include "lists_p.h"
#include "picture_reader_p.h"
#include "routes_p.h"
#include "runtime_p.h"
#include "text_p.h"
#include "widgets_p.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace hueloom::forms {

namespace {

QColor systemColour(SystemColour role) {
    const QPalette palette = QApplication::palette();
    switch (role) {
    case SystemColour::ButtonFace:
        return palette.color(QPalette::Button);
    case SystemColour::ButtonText:
        return palette.color(QPalette::ButtonText);
    case SystemColour::MenuText:
        return palette.color(QPalette::WindowText);
    case SystemColour::HighlightText:
        return palette.color(QPalette::HighlightedText);
    case SystemColour::Window:
        return palette.color(QPalette::Base);
    case SystemColour::WindowText:
        return palette.color(QPalette::Text);
    }
    return {};
}

QColor resolve(const Colour& colour) {
    switch (colour.source) {
    case Colour::Source::Rgb:
        return QColor::fromRgb(QRgb(colour.rgb));
    case Colour::Source::System:
        return systemColour(colour.role);
    case Colour::Source::Standard:
        break;
    }
    return {};
}

Qt::CursorShape cursorShape(Pointer pointer) {
    switch (pointer) {
    case Pointer::UpArrow:
        return Qt::UpArrowCursor;
    case Pointer::Crosshair:
        return Qt::CrossCursor;
    case Pointer::Standard:
        break;
    }
    return Qt::ArrowCursor;
}

QWidget* createControl(const ControlDesign& design, QWidget* parent, const ControlEvents& events) {
    switch (design.kind) {
    case ControlKind::Frame:
        return new FormFrame(toQString(design.text), parent);
    case ControlKind::Label: {
        auto* label = new QLabel(toQString(design.text), parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(design.wordWrap);
        label->setAlignment(horizontalAlignment(design.alignment) | Qt::AlignTop);
        label->setFocusPolicy(Qt::NoFocus);
        return label;
    }
    case ControlKind::Picture: {
        // Its picture comes once buildWindow has read it.
        auto* picture = new FormPicture(parent);
        picture->setFocusPolicy(Qt::NoFocus);
        return picture;
    }
    case ControlKind::TextBox:
        return new FormTextBox(design, events, parent);
    case ControlKind::Button: {
        auto* button = new FormButton(design, parent);
        button->setFocusPolicy(Qt::StrongFocus);
        if (!design.face.isStandard())
            button->setFace(resolve(design.face));
        if (events.click)
            QObject::connect(button, &QPushButton::clicked, button, events.click);
        return button;
    }
    case ControlKind::DriveList:
        return new DriveListBox(events.change, parent);
    case ControlKind::FolderList:
        return new FolderListBox(events.change, parent);
    case ControlKind::FileList:
        return new FileListBox(events.click, parent);
    }
    throw std::logic_error("unknown control kind");
}

void applyLook(QWidget* widget, const ControlDesign& design) {
    if (design.weight == FontWeight::Bold) {
        QFont font = widget->font();
        font.setBold(true);
        widget->setFont(font);
    }
    if (!design.foreground.isStandard()) {
        QPalette palette = widget->palette();
        const QColor colour = resolve(design.foreground);
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Text, colour);
        palette.setColor(QPalette::ButtonText, colour);
        widget->setPalette(palette);
    }
    if (design.pointer != Pointer::Standard)
        widget->setCursor(cursorShape(design.pointer));
}

// The caption a control shows of its own: a text box's text is its
// contents, and a graphical button shows a picture instead.
std::string_view caption(const ControlDesign& design) {
    switch (design.kind) {
    case ControlKind::Frame:
    case ControlKind::Label:
        return design.text;
    case ControlKind::Button:
        return design.graphical ? std::string_view() : design.text;
    case ControlKind::TextBox:
    case ControlKind::Picture:
    case ControlKind::DriveList:
    case ControlKind::FolderList:
    case ControlKind::FileList:
        break;
    }
    return {};
}

// What a screen reader reads, and what hovering shows.
void applyTexts(QWidget* widget, const ControlDesign& design) {
    const std::string_view name =
        design.accessibleName.empty() ? caption(design) : design.accessibleName;
    widget->setAccessibleName(toQString(name).trimmed());
    if (!design.description.empty()) {
        const QString description = toQString(design.description);
        widget->setAccessibleDescription(description);
        widget->setToolTip(description);
    }
}

// The window's handlers for this control, each behind the error boundary.
ControlEvents eventsFor(const ControlDesign& design, const Routes& routes) {
    ControlEvents events;
    const auto bound = [](const auto& map, std::string_view name) -> const Handler* {
        const auto found = map.find(name);
        return found == map.end() ? nullptr : &found->second;
    };
    if (design.index != kNoIndex) {
        if (const auto found = routes.indexedClick.find(design.name);
            found != routes.indexedClick.end()) {
            events.click = [handler = found->second, index = std::int16_t(design.index)] {
                Form::dispatch([&] { handler(index); });
            };
        }
    } else if (const Handler* handler = bound(routes.click, design.name)) {
        events.click = [handler = *handler] { Form::dispatch(handler); };
    }
    if (const Handler* handler = bound(routes.change, design.name))
        events.change = [handler = *handler] { Form::dispatch(handler); };
    if (const Handler* handler = bound(routes.gotFocus, design.name))
        events.gotFocus = [handler = *handler] { Form::dispatch(handler); };
    if (const auto found = routes.contextEntries.find(design.name);
        found != routes.contextEntries.end()) {
        for (const ContextEntry& entry : found->second)
            events.contextEntries.push_back(
                {entry.text, [handler = entry.run] { Form::dispatch(handler); }});
    }
    return events;
}

} // namespace

FormWindow* buildWindow(const WindowDesign& design, const Routes& routes) {
    // Read ahead since the font system started, or else now; either way
    // while the widgets are made, which need nothing of them.
    std::optional<PicturesAhead> ahead = takeReadAhead(design);
    const PicturesAhead pictures =
        ahead ? std::move(*ahead)
              : PicturesAhead{std::make_shared<PictureReader>(pictureRequests(design))};
    auto* window = new FormWindow(design);
    // A window the player points at answers with its tooltips even while
    // another one is active, as the custom colour window is between clicks.
    window->setAttribute(Qt::WA_AlwaysShowToolTips);

    std::map<std::string_view, QWidget*> frames;
    std::vector<std::pair<int, QWidget*>> tabOrder;
    std::vector<QWidget*> showingPictures;
    std::vector<std::string_view> showingPictureNames;
    for (const ControlDesign& control : design.controls) {
        QWidget* parent = window;
        if (!control.parent.empty()) {
            const auto frame = frames.find(control.parent);
            if (frame == frames.end())
                throw std::logic_error("frame " + std::string(control.parent) +
                                       " must come before its controls");
            parent = frame->second;
        }

        QWidget* widget = createControl(control, parent, eventsFor(control, routes));
        widget->setObjectName(controlObjectName(control.name, control.index));
        widget->setGeometry(twipsToPixels(control.left), twipsToPixels(control.top),
                            twipsToPixels(control.width), twipsToPixels(control.height));
        applyLook(widget, control);
        applyTexts(widget, control);
        if (control.kind == ControlKind::Frame)
            frames.emplace(control.name, widget);
        if (!control.picture.empty()) {
            showingPictures.push_back(widget);
            showingPictureNames.push_back(control.picture);
        }
        if (control.tabPosition != kNoTabPosition && widget->focusPolicy() != Qt::NoFocus)
            tabOrder.emplace_back(control.tabPosition, widget);
    }

    std::vector<ReadPicture> read = pictures.reader->take(pictures.batch);
    for (std::size_t i = 0; i < showingPictures.size() && i < read.size(); ++i) {
        if (auto* button = qobject_cast<FormButton*>(showingPictures[i]))
            button->setPicture(QPixmap::fromImage(std::move(read[i].picture)));
        else if (auto* picture = qobject_cast<FormPicture*>(showingPictures[i]))
            picture->setPicture(toQString(showingPictureNames[i]), read[i].scaled);
    }

    std::ranges::sort(tabOrder, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    if (!tabOrder.empty())
        tabOrder.front().second->setFocus(Qt::ActiveWindowFocusReason);

    for (const auto& [key, handler] : windowKeys()) {
        auto* shortcut = new QShortcut(QKeySequence(key), window);
        // The handler in place when the key is pressed.
        QObject::connect(shortcut, &QShortcut::activated, window, [key = key] {
            if (const std::function<void()> run = windowKeys()[key])
                Form::dispatch(run);
        });
    }

    // Centred on the screen: these windows never have an owner.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    return window;
}

} // namespace hueloom::forms
