#include "form.h"

#include "form_widgets.h"
#include "lists.h"
#include "message_box.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace hueloom::forms {

namespace {

std::vector<Form*>& allForms() {
    static std::vector<Form*> forms;
    return forms;
}

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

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

Qt::Alignment labelAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

QWidget* createControl(const ControlDesign& design, QWidget* parent, const ControlEvents& events) {
    switch (design.kind) {
    case ControlKind::Frame: {
        return new FormFrame(toQString(design.text), parent);
    }
    case ControlKind::Label: {
        auto* label = new QLabel(toQString(design.text), parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(design.wordWrap);
        label->setAlignment(labelAlignment(design.alignment));
        label->setFocusPolicy(Qt::NoFocus);
        return label;
    }
    case ControlKind::Picture: {
        auto* picture = new QLabel(parent);
        picture->setPixmap(QPixmap(toQString(design.picture)));
        picture->setScaledContents(true);
        picture->setFocusPolicy(Qt::NoFocus);
        return picture;
    }
    case ControlKind::TextBox:
        return new FormTextBox(design, parent, events.gotFocus);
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
        return createDriveList(design, parent, events);
    case ControlKind::FolderList:
        return createFolderList(design, parent, events);
    case ControlKind::FileList:
        return createFileList(design, parent, events);
    }
    throw std::logic_error("unknown control kind");
}

void applyLook(QWidget* widget, const ControlDesign& design) {
    QFont font = widget->font();
    if (design.weight == FontWeight::Bold) {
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

} // namespace

QString controlObjectName(std::string_view name, int index) {
    QString objectName = toQString(name);
    if (index != kNoIndex)
        objectName += u'_' + QString::number(index);
    return objectName;
}

TextBox::TextBox(Form& form, std::string_view name)
    : m_form(form)
    , m_name(name) {}

namespace {
QLineEdit* lineEdit(const Form& form, std::string_view name) {
    auto* edit = qobject_cast<QLineEdit*>(form.requireControl(name));
    if (!edit)
        throw std::logic_error("not a text box: " + std::string(name));
    return edit;
}
} // namespace

QString TextBox::text() const {
    return lineEdit(m_form, m_name)->text();
}

void TextBox::setText(const QString& text) {
    lineEdit(m_form, m_name)->setText(singleLine(text));
}

int TextBox::selStart() const {
    QLineEdit* edit = lineEdit(m_form, m_name);
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int TextBox::selLength() const {
    return int(lineEdit(m_form, m_name)->selectedText().size());
}

void TextBox::setSelStart(int start) {
    QLineEdit* edit = lineEdit(m_form, m_name);
    edit->deselect();
    edit->setCursorPosition(std::clamp(start, 0, int(edit->text().size())));
}

void TextBox::setSelLength(int length) {
    QLineEdit* edit = lineEdit(m_form, m_name);
    const int start = selStart();
    const int end = std::clamp(start + length, 0, int(edit->text().size()));
    if (end == start)
        edit->setCursorPosition(start);
    else
        edit->setSelection(start, end - start);
}

void TextBox::setFocus() {
    lineEdit(m_form, m_name)->setFocus(Qt::OtherFocusReason);
}

namespace {
template <typename List> List* listControl(const Form& form, std::string_view name) {
    auto* list = qobject_cast<List*>(form.requireControl(name));
    if (!list)
        throw std::logic_error("not a list of that kind: " + std::string(name));
    return list;
}
} // namespace

DriveList::DriveList(Form& form, std::string_view name)
    : m_form(form)
    , m_name(name) {}

int DriveList::listCount() const {
    return listControl<DriveListBox>(m_form, m_name)->listCount();
}

int DriveList::listIndex() const {
    return listControl<DriveListBox>(m_form, m_name)->listIndex();
}

void DriveList::setListIndex(int position) {
    listControl<DriveListBox>(m_form, m_name)->setListIndex(position);
}

QString DriveList::drive() const {
    return listControl<DriveListBox>(m_form, m_name)->drive();
}

FolderList::FolderList(Form& form, std::string_view name)
    : m_form(form)
    , m_name(name) {}

QString FolderList::path() const {
    return listControl<FolderListBox>(m_form, m_name)->path();
}

void FolderList::setPath(const QString& path) {
    listControl<FolderListBox>(m_form, m_name)->setPath(path);
}

FileList::FileList(Form& form, std::string_view name)
    : m_form(form)
    , m_name(name) {}

QString FileList::path() const {
    return listControl<FileListBox>(m_form, m_name)->path();
}

void FileList::setPath(const QString& path) {
    listControl<FileListBox>(m_form, m_name)->setPath(path);
}

QString FileList::fileName() const {
    return listControl<FileListBox>(m_form, m_name)->fileName();
}

Form::Form(const WindowDesign& design)
    : m_design(design) {
    allForms().push_back(this);
}

Form::~Form() {
    std::erase(allForms(), this);
    delete std::exchange(m_window, nullptr);
}

void Form::onLoad(Handler handler) {
    m_load = std::move(handler);
}

void Form::onClick(std::string_view control, Handler handler) {
    m_click.insert_or_assign(std::string(control), std::move(handler));
}

void Form::onClick(std::string_view group, IndexedHandler handler) {
    m_indexedClick.insert_or_assign(std::string(group), std::move(handler));
}

void Form::onChange(std::string_view control, Handler handler) {
    m_change.insert_or_assign(std::string(control), std::move(handler));
}

void Form::onGotFocus(std::string_view control, Handler handler) {
    m_gotFocus.insert_or_assign(std::string(control), std::move(handler));
}

void Form::show() {
    if (!isOpen())
        open();
    // A minimised window comes back as it was before.
    if (m_window->isMinimized())
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    raise();
    m_window->activateWindow();
}

void Form::close() {
    if (m_window)
        m_window->close();
}

void Form::raise() {
    // The offscreen platform used by the tests has no stacking order.
    if (m_window && QGuiApplication::platformName() != u"offscreen")
        m_window->raise();
}

bool Form::isOpen() const {
    return m_window != nullptr;
}

QWidget* Form::window() const {
    return m_window;
}

QWidget* Form::control(std::string_view name, int index) const {
    if (!m_window)
        return nullptr;
    return m_window->findChild<QWidget*>(controlObjectName(name, index));
}

QWidget* Form::requireControl(std::string_view name, int index) const {
    if (!m_window)
        throw std::logic_error("The window " + std::string(m_design.caption) + " is not open.");
    QWidget* widget = control(name, index);
    if (!widget)
        throw std::logic_error("The window has no control " + std::string(name) + ".");
    return widget;
}

void Form::dispatch(const Handler& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        messageBox(QString::fromUtf8(error.what()));
    }
}

void Form::endProgram() {
    for (Form* form : std::vector<Form*>(allForms()))
        form->close();
    QCoreApplication::quit();
}

void Form::open() {
    build();
    ++m_openCount;
    if (m_load)
        dispatch(m_load);
}

void Form::build() {
    m_window = new FormWindow(*this, m_design);

    std::map<std::string_view, QWidget*> frames;
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlDesign& design : m_design.controls) {
        QWidget* parent = m_window;
        if (!design.parent.empty()) {
            auto frame = frames.find(design.parent);
            if (frame == frames.end())
                throw std::logic_error("frame " + std::string(design.parent) +
                                       " must come before its controls");
            parent = frame->second;
        }

        ControlEvents events;
        const std::string name(design.name);
        if (design.index != kNoIndex) {
            if (auto found = m_indexedClick.find(name); found != m_indexedClick.end()) {
                events.click = [handler = found->second, index = std::int16_t(design.index)] {
                    dispatch([&] { handler(index); });
                };
            }
        } else if (auto found = m_click.find(name); found != m_click.end()) {
            events.click = [handler = found->second] { dispatch(handler); };
        }
        if (auto found = m_change.find(name); found != m_change.end())
            events.change = [handler = found->second] { dispatch(handler); };
        if (auto found = m_gotFocus.find(name); found != m_gotFocus.end())
            events.gotFocus = [handler = found->second] { dispatch(handler); };

        QWidget* widget = createControl(design, parent, events);
        widget->setObjectName(controlObjectName(design.name, design.index));
        widget->setGeometry(twipsToPixels(design.left), twipsToPixels(design.top),
                            twipsToPixels(design.width), twipsToPixels(design.height));
        applyLook(widget, design);
        if (design.kind == ControlKind::Frame)
            frames.emplace(design.name, widget);
        if (design.tabPosition != kNoTabPosition && widget->focusPolicy() != Qt::NoFocus)
            tabOrder.emplace_back(design.tabPosition, widget);
    }

    std::ranges::sort(tabOrder, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    if (!tabOrder.empty())
        tabOrder.front().second->setFocus(Qt::ActiveWindowFocusReason);

    // Centred on the screen: these windows never have an owner.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), m_window->size());
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

void Form::windowClosed() {
    m_window = nullptr;
}

} // namespace hueloom::forms
