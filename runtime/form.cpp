// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "form.h"
#include "errors.h"
#include "twips.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace rt {

Form::Form(const FormSpec &design, std::span<const ControlSpec> controls)
    : m_drawing(*this), m_backColor(toQColor(design.backColor))
{
    installAccessibility();
    setWindowTitle(QString::fromUtf16(design.caption));
    if (design.icon)
        m_pendingIcon = QString::fromLatin1(design.icon);
    if (design.picture)
        m_picture = Picture(QString::fromLatin1(design.picture));
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QSize client(toWholePixels(design.clientWidth), toWholePixels(design.clientHeight));
    if (design.sizable) {
        resize(client);
    } else {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
        setFixedSize(client);
    }
    m_drawing.setForeColor(RGB(0, 0, 0));
    m_drawing.setFont(font());
    build(controls);
}

Form::~Form() = default;

void Form::build(std::span<const ControlSpec> table)
{
    std::map<QString, PictureBox *> boxes;
    std::vector<bool> built(table.size(), false);
    // Rows run from the top of the stacking order down; creating siblings from
    // the bottom up leaves every later one above the earlier ones. A picture box
    // is created before the controls inside it.
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t row = table.size(); row-- > 0;) {
            const ControlSpec &design = table[row];
            if (built[row] || (design.parent && !boxes.count(QString::fromLatin1(design.parent))))
                continue;
            PictureBox *box = design.parent ? boxes.at(QString::fromLatin1(design.parent)) : nullptr;
            if (auto *created = create(design, box ? box->client() : *this, box ? box->graphics() : m_graphics))
                boxes[created->name()] = created;
            built[row] = progress = true;
        }
    }
    for (const ControlSpec &design : table)
        m_layoutOrder.push_back(find(design.name));
    setTabOrder();
}

PictureBox *Form::create(const ControlSpec &design, QWidget &container, GraphicLayer &layer)
{
    std::unique_ptr<WindowedControl> windowed;
    PictureBox *box = nullptr;
    switch (design.kind) {
    case ControlSpec::Kind::Shape:
        layer.add(std::make_unique<Shape>(design, container));
        break;
    case ControlSpec::Kind::Line:
        layer.add(std::make_unique<rt::Line>(design, container));
        break;
    case ControlSpec::Kind::Label:
        layer.add(std::make_unique<Label>(design, container));
        break;
    case ControlSpec::Kind::Button:
        windowed = std::make_unique<CommandButton>(design, container);
        // A screen reader announces a button by its caption, without the blanks around it.
        windowed->widget()->setAccessibleName(QString::fromUtf16(design.caption).trimmed());
        break;
    case ControlSpec::Kind::TextBox:
        windowed = std::make_unique<TextBox>(design, container);
        break;
    case ControlSpec::Kind::PictureBox:
        windowed = std::make_unique<PictureBox>(design, container);
        box = static_cast<PictureBox *>(windowed.get());
        break;
    }
    if (windowed) {
        windowed->setTabIndex(design.tabIndex);
        m_windowed.push_back(std::move(windowed));
    }
    return box;
}

void Form::setTabOrder()
{
    std::vector<WindowedControl *> order;
    for (const auto &c : m_windowed)
        if (c->tabIndex() >= 0)
            order.push_back(c.get());
    std::sort(order.begin(), order.end(), [](auto *a, auto *b) { return a->tabIndex() < b->tabIndex(); });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
    if (!order.empty()) {
        m_firstFocus = order.front()->widget();
        m_firstFocus->setFocus(Qt::OtherFocusReason); // the first focus when shown
    }
}

Control *Form::find(const char *name) const
{
    const QString wanted = QString::fromLatin1(name);
    for (const auto &c : m_windowed)
        if (c->name() == wanted)
            return c.get();
    auto inLayer = [&](const GraphicLayer &layer) -> Control * {
        for (const auto &c : layer.controls())
            if (c->name() == wanted)
                return c.get();
        return nullptr;
    };
    if (Control *c = inLayer(m_graphics))
        return c;
    for (const auto &c : m_windowed)
        if (auto *box = dynamic_cast<PictureBox *>(c.get()))
            if (Control *inBox = inLayer(box->graphics()))
                return inBox;
    return nullptr;
}

DescribedArea &Form::describeArea(const QString &name, float left, float top, float width, float height,
                                  std::function<QString()> words)
{
    auto *area = new DescribedArea(*this, name, std::move(words));
    area->setGeometry(toWholePixels(left), toWholePixels(top), toWholePixels(width), toWholePixels(height));
    area->lower();
    return *area;
}

std::vector<const Control *> Form::controls() const { return m_layoutOrder; }

void Form::Show()
{
    // A window, not the whole screen: show() fills the screen where the
    // platform shows every window so (the browser), and is setVisible(true)
    // everywhere else.
    setVisible(true);
    activateWindow();
    // The first control has the focus when the window first opens, also where
    // the platform activates the window before its controls are shown and Qt
    // then moves the focus on to the next control (the browser).
    if (QWidget *first = std::exchange(m_firstFocus, nullptr))
        first->setFocus(Qt::OtherFocusReason);
    setIconSoon();
}

// The title bar's emblem is read once the window is on its way to the screen:
// decoding the icon takes a tenth of the time to the first window, and the
// window manager shows the emblem as soon as it is set.
void Form::setIconSoon()
{
    if (m_pendingIcon.isEmpty())
        return;
    QTimer::singleShot(0, this, [this, path = std::exchange(m_pendingIcon, QString())] { setWindowIcon(QIcon(path)); });
}

void Form::Hide() { hide(); }

float Form::outerHeight() const
{
    const int pixels = frameGeometry().height();
    if (m_exactOuterHeight && pixels == m_exactOuterPixels)
        return *m_exactOuterHeight;
    return float(pixels * TwipsPerPixel);
}

void Form::setOuterHeight(float twips)
{
    const int frame = frameGeometry().height() - height();
    const int pixels = std::max(1, int(std::lround(twips / TwipsPerPixel)));
    resize(width(), std::max(1, pixels - frame));
    // The window takes whole pixels; as long as it keeps the height chosen here,
    // it reports the height asked for, as the forms model would.
    m_exactOuterPixels = frameGeometry().height();
    m_exactOuterHeight = twips;
}

void Form::Line(float x1, float y1, float x2, float y2, std::optional<Color> color)
{
    m_drawing.line(x1, y1, x2, y2, color);
}
void Form::Circle(float x, float y, float r, Color color) { m_drawing.circle(x, y, r, color); }
void Form::PSet(float x, float y) { m_drawing.pset(x, y); }
void Form::Print(const QString &text) { m_drawing.print(text); }
void Form::Cls() { m_drawing.cls(); }

bool Form::clickControl(const QString &name)
{
    auto *button = control<CommandButton>(name.toLatin1().constData());
    if (!isVisible() || !button || !button->visible() || !button->enabled())
        return false;
    button->widget()->click();
    return true;
}

void Form::paintEvent(QPaintEvent *event)
{
    // Layer by layer, one rectangle of the repainted region at a time: a step of
    // a run repaints a few small rectangles, and the picture, the drawing and the
    // controls outside them cost nothing (a whole picture drawn under a clip is
    // still blended in full). Within a rectangle the painter clips lines and
    // circles by their geometry instead of pixel by pixel.
    QPainter painter(this);
    for (const QRect &rect : event->region()) {
        painter.setClipRect(rect);
        painter.fillRect(rect, m_backColor);
        m_picture.drawPart(painter, rect);
        m_drawing.paint(painter, rect);
        m_graphics.paint(painter);
    }
}

void Form::closeEvent(QCloseEvent *event)
{
    // The window is never destroyed by its title bar: the program decides.
    event->ignore();
    if (m_closeRequest)
        runHandler(m_closeRequest);
}

} // namespace rt
