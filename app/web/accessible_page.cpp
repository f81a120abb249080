// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#include "accessible_page.h"
#include "page.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <emscripten/bind.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <emscripten/val.h>

namespace app::web {
namespace {

using emscripten::val;

AccessiblePage *g_page = nullptr;

// The page's word for a role, or none for what a screen reader need not meet.
const char *pageRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Window:
    case QAccessible::Dialog:
        return "window";
    case QAccessible::AlertMessage:
        return "alert";
    case QAccessible::Button:
        return "button";
    case QAccessible::EditableText:
        return "textbox";
    case QAccessible::Graphic:
        return "image";
    case QAccessible::StaticText:
        return "text";
    default:
        return nullptr;
    }
}

// Events after which a screen reader may read something else: news too, for
// what the window's pictures say changes with it.
bool changesWhatIsRead(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::Announcement:
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::StateChanged:
    case QAccessible::Focus:
    case QAccessible::ValueChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::LocationChanged:
        return true;
    default:
        return false;
    }
}

QString textOf(QAccessibleInterface *iface)
{
    if (QAccessibleTextInterface *text = iface->textInterface())
        return text->text(0, text->characterCount());
    return iface->text(QAccessible::Value);
}

} // namespace

AccessiblePage::AccessiblePage()
{
    Q_ASSERT(!g_page);
    g_page = this;
    m_soon.setSingleShot(true);
    m_soon.setInterval(0);
    connect(&m_soon, &QTimer::timeout, this, [this] { tellPage(); });
    QAccessible::installUpdateHandler(&AccessiblePage::updateHandler);
    // Qt reports accessibility changes only while its platform's accessibility
    // is active, which on a desktop the screen reader's bridge makes it; here
    // the page is the bridge, so it is made active by hand.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    // Windows move when the page's screen changes size, which no
    // accessibility event says.
    qApp->installEventFilter(this);
    m_soon.start();
}

AccessiblePage::~AccessiblePage()
{
    QAccessible::installUpdateHandler(nullptr);
    g_page = nullptr;
}

void AccessiblePage::updateHandler(QAccessibleEvent *event)
{
    if (g_page)
        g_page->changed(event);
}

void AccessiblePage::changed(QAccessibleEvent *event)
{
    // News of a window, said without moving the focus.
    if (event->type() == QAccessible::Announcement) {
        const auto *news = static_cast<QAccessibleAnnouncementEvent *>(event);
        const bool assertive = news->politeness() == QAccessible::AnnouncementPoliteness::Assertive;
        if (val say = pageCallback("spiralInsertNews"); !say.isUndefined())
            say(news->message().toStdString(), std::string(assertive ? "assertive" : "polite"));
    }
    if (changesWhatIsRead(event->type()) && !m_soon.isActive())
        m_soon.start();
}

bool AccessiblePage::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow() && !m_soon.isActive())
        m_soon.start();
    return false;
}

int AccessiblePage::idOf(QObject *object)
{
    auto found = m_ids.constFind(object);
    if (found != m_ids.constEnd())
        return *found;
    const int id = m_nextId++;
    m_ids.insert(object, id);
    m_objects.insert(id, object);
    connect(object, &QObject::destroyed, this, [this, object, id] {
        m_ids.remove(object);
        m_objects.remove(id);
    });
    return id;
}

// Every shown window and what a screen reader reads in it, in reading order:
// {id, parent, role, name, description, text, disabled, focused, x, y, width,
// height}, the rectangle in the screen's CSS pixels.
void AccessiblePage::tellPage()
{
    val tell = pageCallback("spiralInsertAccessibility");
    if (tell.isUndefined())
        return;
    val nodes = val::array();
    std::function<void(QAccessibleInterface *, int)> add = [&](QAccessibleInterface *iface, int parent) {
        const QAccessible::State state = iface->state();
        if (state.invisible)
            return;
        const char *role = pageRole(iface->role());
        int here = parent;
        // A message box's icon is a text without words.
        if (role && iface->object() && !(iface->role() == QAccessible::StaticText && iface->text(QAccessible::Name).isEmpty())) {
            here = idOf(iface->object());
            const QRect r = iface->rect();
            val node = val::object();
            node.set("id", here);
            node.set("parent", parent);
            node.set("role", std::string(role));
            node.set("name", iface->text(QAccessible::Name).toStdString());
            node.set("description", iface->text(QAccessible::Description).toStdString());
            node.set("text", iface->role() == QAccessible::EditableText ? textOf(iface).toStdString() : std::string());
            node.set("disabled", bool(state.disabled));
            node.set("focused", bool(state.focused));
            node.set("x", r.x());
            node.set("y", r.y());
            node.set("width", r.width());
            node.set("height", r.height());
            nodes.call<void>("push", node);
        }
        for (int i = 0; i < iface->childCount(); ++i)
            if (QAccessibleInterface *child = iface->child(i))
                add(child, here);
    };
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window))
                add(iface, 0);
    tell(nodes);
}

// The element numbered `id`, if it can be used now: a window under a modal
// message box cannot, as with the mouse.
QAccessibleInterface *AccessiblePage::element(int id) const
{
    QObject *object = m_objects.value(id);
    if (!object || !object->isWidgetType())
        return nullptr;
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && static_cast<QWidget *>(object)->window() != modal)
        return nullptr;
    return QAccessible::queryAccessibleInterface(object);
}

void AccessiblePage::press(int id)
{
    if (QAccessibleInterface *iface = element(id); iface && !iface->state().disabled)
        if (QAccessibleActionInterface *actions = iface->actionInterface())
            actions->doAction(QAccessibleActionInterface::pressAction());
}

void AccessiblePage::focus(int id)
{
    QAccessibleInterface *iface = element(id);
    if (!iface || iface->state().disabled)
        return;
    // The focus counts once its window is the active one, as a click on the
    // canvas would make it.
    if (QWidget *window = static_cast<QWidget *>(iface->object())->window(); !window->isActiveWindow())
        window->activateWindow();
    if (QAccessibleActionInterface *actions = iface->actionInterface())
        actions->doAction(QAccessibleActionInterface::setFocusAction());
}

namespace {

void pagePress(int id)
{
    if (g_page)
        g_page->press(id);
}

void pageFocus(int id)
{
    if (g_page)
        g_page->focus(id);
}

} // namespace

} // namespace app::web

EMSCRIPTEN_BINDINGS(spiral_insert_accessible_page)
{
    emscripten::function("spiralInsertPress", &app::web::pagePress);
    emscripten::function("spiralInsertFocus", &app::web::pageFocus);
}
