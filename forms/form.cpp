#include "form.h"

#include "builder_p.h"
#include "lists_p.h"
#include "message_box.h"
#include "routes_p.h"
#include "text_p.h"
#include "widgets_p.h"

#include <QApplication>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace hueloom::forms {

namespace {

std::vector<Form*>& allForms() {
    static std::vector<Form*> forms;
    return forms;
}

} // namespace

QString controlObjectName(std::string_view name, int index) {
    QString objectName = toQString(name);
    if (index != kNoIndex)
        objectName += u'_' + QString::number(index);
    return objectName;
}

Form::Form(const WindowDesign& design)
    : m_design(design)
    , m_routes(std::make_unique<Routes>()) {
    allForms().push_back(this);
}

Form::~Form() {
    std::erase(allForms(), this);
    delete m_window.data();
}

void Form::onLoad(Handler handler) {
    m_routes->load = std::move(handler);
}

void Form::onClick(std::string_view control, Handler handler) {
    m_routes->click.insert_or_assign(std::string(control), std::move(handler));
}

void Form::onClick(std::string_view group, IndexedHandler handler) {
    m_routes->indexedClick.insert_or_assign(std::string(group), std::move(handler));
}

void Form::onChange(std::string_view control, Handler handler) {
    m_routes->change.insert_or_assign(std::string(control), std::move(handler));
}

void Form::onGotFocus(std::string_view control, Handler handler) {
    m_routes->gotFocus.insert_or_assign(std::string(control), std::move(handler));
}

void Form::onClose(Handler handler) {
    m_routes->closed = std::move(handler);
}

void Form::addContextEntry(std::string_view control, const QString& text, Handler handler) {
    m_routes->contextEntries[std::string(control)].push_back({text, std::move(handler)});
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
    return !m_window.isNull();
}

QWidget* Form::window() const {
    return m_window.data();
}

QWidget* Form::control(std::string_view name, int index) const {
    if (!m_window)
        return nullptr;
    return m_window->findChild<QWidget*>(controlObjectName(name, index));
}

QRect Form::controlOnScreen(std::string_view name, int index) const {
    const QWidget* widget = control(name, index);
    return widget ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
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
    // The lists built and the load handler's first changes list each
    // folder once.
    const SharedFolderScan scan;
    m_window = buildWindow(m_design, *m_routes);
    // Closed is closed at once, though Qt deletes the widgets a moment later.
    QObject::connect(m_window, &FormWindow::closed, m_window, [this] {
        m_window.clear();
        if (m_routes->closed)
            dispatch(m_routes->closed);
    });
    if (m_routes->load)
        dispatch(m_routes->load);
}

} // namespace hueloom::forms
