// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#include "test_hook.h"
#include "page.h"

#include "app/program.h"

#include <QPaintEvent>
#include <QWidget>
#include <algorithm>
#include <emscripten/bind.h>
#include <sstream>

namespace app::web {
namespace {

// The one live hook, reached by the page's functions below; the constructor asserts there is no
// other and the destructor clears it, after which every page call gets the no-hook reply.
TestHook *g_hook = nullptr;

// Adds up each rectangle of the region scaled to device pixels: a 100 by 50 rectangle at ratio 2
// counts 100 × 50 × 2 × 2 = 20000.
double devicePixels(const QRegion &region, qreal ratio)
{
    double pixels = 0;
    for (const QRect &rect : region)
        pixels += double(rect.width()) * rect.height() * ratio * ratio;
    return pixels;
}

} // namespace

// Must be built while no other hook lives. Run starts and finishes of the main window go to the
// page through announceRunState, and the filter installed on the main window is what feeds
// eventFilter its paint events.
TestHook::TestHook(app::Program &program) : m_session(program)
{
    Q_ASSERT(!g_hook);
    g_hook = this;
    auto &form1 = program.form1();
    connect(&form1, &forms::main::Form1::runStateChanged, this,
            [&form1] { announceRunState(form1.runInProgress()); });
    form1.installEventFilter(this);
}

TestHook::~TestHook() { g_hook = nullptr; }

// Only the first end is recorded; the dump is taken right after it, so dump() keeps returning the
// state at the end instead of asking the session again.
void TestHook::programEnded(int status)
{
    if (m_session.exitStatus())
        return;
    m_session.recordEnd(status);
    m_finalDump = m_session.dump();
}

TestHook::Reply TestHook::command(const std::string &line)
{
    if (m_session.exitStatus())
        return {false, "the program has ended"};
    // A line holding a newline is refused whole rather than run as several commands.
    if (line.find('\n') != std::string::npos)
        return {false, "one line at a time"};
    const std::optional<Session::Line> parsed = Session::parse(QString::fromStdString(line));
    std::ostringstream out;
    // Only a line that parses and that the session then refuses is an unknown command; a line that
    // parses to nothing is accepted with empty output.
    if (parsed && !m_session.execute(*parsed, out))
        return {false, "unknown command: " + line};
    std::string output = out.str();
    // An output ending in a newline loses that one newline before it reaches the page.
    if (!output.empty() && output.back() == '\n')
        output.pop_back();
    return {true, output};
}

std::string TestHook::dump() const { return m_session.exitStatus() ? m_finalDump : m_session.dump(); }

QRect TestHook::geometry(const QString &name)
{
    if (m_session.exitStatus())
        return {};
    // The part before the first dot names the window and the rest the control: "Form1.Command1"
    // looks up Form1, then its control Command1.
    rt::Form *form = m_session.form(name.section(u'.', 0, 0));
    if (!form)
        return {};
    QWidget *widget = form;
    if (name.contains(u'.')) {
        const auto *control = form->control<rt::WindowedControl>(name.section(u'.', 1).toLatin1().constData());
        if (!control)
            return {};
        widget = control->widget();
    }
    if (!widget->isVisible())
        return {};
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QImage TestHook::picture(const QString &name)
{
    rt::Form *form = m_session.exitStatus() ? nullptr : m_session.form(name);
    if (!form || !form->isVisible() || form->drawing().framePending())
        return {};
    // Rendered into an image of the backing store's own format: text blended
    // into another format can differ in the last bit.
    const qreal ratio = form->devicePixelRatioF();
    // Sized in device pixels, a 792 by 471 window at ratio 2 giving 1584 by 942, while the ratio
    // set on the image lets render paint in the window's own coordinates; the transparent fill
    // leaves unpainted pixels at zero.
    QImage image(form->size() * ratio, QImage::Format_RGBA8888);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    form->render(&image);
    return image;
}

bool TestHook::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        const double pixels =
            devicePixels(static_cast<QPaintEvent *>(event)->region(), static_cast<QWidget *>(watched)->devicePixelRatioF());
        ++m_paints.count;
        m_paints.pixels += pixels;
        m_paints.largest = std::max(m_paints.largest, pixels);
    }
    return false;
}

namespace {

using emscripten::val;

// The page's calls: {ok, output} for a command, the dump as a string, the
// paint figures as {count, pixels, largest}, a rectangle as {x, y, width,
// height} or null.
val pageCommand(const std::string &line)
{
    const TestHook::Reply r =
        g_hook ? g_hook->command(line) : TestHook::Reply{false, "no test hook: open the page with ?test"};
    val reply = val::object();
    reply.set("ok", r.ok);
    reply.set("output", r.output);
    return reply;
}

std::string pageDump() { return g_hook ? g_hook->dump() : std::string(); }

val pagePaints()
{
    const TestHook::Paints p = g_hook ? g_hook->takePaints() : TestHook::Paints{};
    val paints = val::object();
    paints.set("count", p.count);
    paints.set("pixels", p.pixels);
    paints.set("largest", p.largest);
    return paints;
}

// {width, height, data} with data the pixels' RGBA bytes row by row, or null.
val pagePicture(const std::string &name)
{
    const QImage image = g_hook ? g_hook->picture(QString::fromStdString(name)) : QImage();
    if (image.isNull())
        return val::null();
    val picture = val::object();
    picture.set("width", image.width());
    picture.set("height", image.height());
    const auto *bytes = image.constBits();
    // slice copies the view of the image's memory into an array the page owns, which outlives the
    // image freed on return.
    picture.set("data", val(emscripten::typed_memory_view(std::size_t(image.sizeInBytes()), bytes))
                            .call<val>("slice"));
    return picture;
}

val pageGeometry(const std::string &name)
{
    const QRect r = g_hook ? g_hook->geometry(QString::fromStdString(name)) : QRect();
    if (r.isEmpty())
        return val::null();
    val rect = val::object();
    rect.set("x", r.x());
    rect.set("y", r.y());
    rect.set("width", r.width());
    rect.set("height", r.height());
    return rect;
}

} // namespace

} // namespace app::web

EMSCRIPTEN_BINDINGS(spiral_insert_test_hook)
{
    emscripten::function("spiralInsertCommand", &app::web::pageCommand);
    emscripten::function("spiralInsertDump", &app::web::pageDump);
    emscripten::function("spiralInsertPaints", &app::web::pagePaints);
    emscripten::function("spiralInsertGeometry", &app::web::pageGeometry);
    emscripten::function("spiralInsertPicture", &app::web::pagePicture);
}
