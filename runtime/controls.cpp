// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "controls.h"
#include "errors.h"
#include "picture.h"
#include "twips.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace rt {

QFont makeFont(const FontSpec &design)
{
    QFont font(QString::fromLatin1(design.face));
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

ControlState designState(const ControlSpec &design)
{
    ControlState s{design.kind, QString::fromLatin1(design.name), {}};
    s.caption = QString::fromUtf16(design.caption);
    s.backColor = design.backColor.value_or(0);
    s.left = design.left;
    s.top = design.top;
    s.width = design.width;
    s.height = design.height;
    s.x1 = design.x1;
    s.y1 = design.y1;
    s.x2 = design.x2;
    s.y2 = design.y2;
    s.borderWidth = design.borderWidth;
    return s;
}

namespace {

// A pen one device pixel wide at any scale whose dashes and dots keep their
// length in logical pixels: Qt measures a cosmetic pen's pattern in device
// pixels, so at a device pixel ratio of 2 it would repeat twice as often.
QPen cosmeticPen(const QColor &color, Qt::PenStyle style, qreal ratio)
{
    QPen pen(color, 0, style);
    if (style != Qt::SolidLine && ratio != 1) {
        QList<qreal> pattern = pen.dashPattern();
        for (qreal &length : pattern)
            length *= ratio;
        pen.setDashPattern(pattern);
    }
    return pen;
}

} // namespace

Control::Control(const ControlSpec &design) : m_name(QString::fromLatin1(design.name)), m_kind(design.kind) {}

// ---- graphic controls ---------------------------------------------------------

GraphicControl::GraphicControl(const ControlSpec &design, QWidget &container) : Control(design), m_container(container) {}

void GraphicControl::setVisible(bool v)
{
    change([&] { m_visible = v; });
}

void GraphicControl::paintIfVisible(QPainter &painter) const
{
    // A repaint of a small region, such as a step of a run, skips the controls
    // wholly outside it: laying out a label's text or stroking a circle costs
    // far more than this test. The margin is the one of change().
    const auto outside = [&] {
        return painter.hasClipping() && !painter.clipBoundingRect().intersects(extent().adjusted(-2, -2, 2, 2));
    };
    if (m_visible && !outside())
        paint(painter);
}

void GraphicControl::change(const std::function<void()> &apply)
{
    const QRectF before = extent();
    apply();
    const QRectF after = extent();
    // Two pixels of margin cover wide pens and aliased rounding.
    const QRectF both = before.united(after).adjusted(-2, -2, 2, 2);
    m_container.update(both.toAlignedRect());
}

Shape::Shape(const ControlSpec &design, QWidget &container)
    : GraphicControl(design, container)
    , m_left(design.left)
    , m_top(design.top)
    , m_width(design.width)
    , m_height(design.height)
    , m_outline(design.foreColor)
    , m_fill(design.fillColor)
    , m_dotted(design.broken)
{
}

void Shape::setLeft(float v)
{
    change([&] { m_left = v; });
}
void Shape::setTop(float v)
{
    change([&] { m_top = v; });
}
void Shape::setWidth(float v)
{
    change([&] { m_width = v; });
}
void Shape::setHeight(float v)
{
    change([&] { m_height = v; });
}

ControlState Shape::state() const
{
    ControlState s{kind(), name(), {}};
    s.visible = visible();
    s.left = m_left;
    s.top = m_top;
    s.width = m_width;
    s.height = m_height;
    return s;
}

QRectF Shape::circleRect() const
{
    // The largest circle that fits the box, centred in it.
    const QRectF box = toPixels(m_left, m_top, m_width, m_height).normalized();
    const double d = std::min(box.width(), box.height());
    return QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
}

QRectF Shape::extent() const { return circleRect(); }

void Shape::paint(QPainter &painter) const
{
    painter.setPen(cosmeticPen(toQColor(m_outline), m_dotted ? Qt::DotLine : Qt::SolidLine,
                               painter.device()->devicePixelRatio()));
    painter.setBrush(m_fill ? QBrush(toQColor(*m_fill)) : Qt::NoBrush);
    painter.drawEllipse(circleRect());
}

Line::Line(const ControlSpec &design, QWidget &container)
    : GraphicControl(design, container)
    , m_x1(design.x1)
    , m_y1(design.y1)
    , m_x2(design.x2)
    , m_y2(design.y2)
    , m_color(design.foreColor)
    , m_dashed(design.broken)
    , m_borderWidth(design.borderWidth)
{
}

void Line::setX1(float v)
{
    change([&] { m_x1 = v; });
}
void Line::setY1(float v)
{
    change([&] { m_y1 = v; });
}
void Line::setX2(float v)
{
    change([&] { m_x2 = v; });
}
void Line::setY2(float v)
{
    change([&] { m_y2 = v; });
}
void Line::setBorderWidth(int pixels)
{
    change([&] { m_borderWidth = std::max(pixels, 1); });
}

ControlState Line::state() const
{
    ControlState s{kind(), name(), {}};
    s.visible = visible();
    s.x1 = m_x1;
    s.y1 = m_y1;
    s.x2 = m_x2;
    s.y2 = m_y2;
    s.borderWidth = m_borderWidth;
    return s;
}

QRectF Line::extent() const
{
    const double half = m_borderWidth / 2.0;
    return QRectF(toPixels(m_x1, m_y1), toPixels(m_x2, m_y2)).normalized().adjusted(-half, -half, half, half);
}

void Line::paint(QPainter &painter) const
{
    // A line one pixel wide is cosmetic, so it stays one device pixel at any scale.
    const Qt::PenStyle style = m_dashed ? Qt::DashLine : Qt::SolidLine;
    QPen pen = m_borderWidth == 1 ? cosmeticPen(toQColor(m_color), style, painter.device()->devicePixelRatio())
                                  : QPen(toQColor(m_color), m_borderWidth, style);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(QLineF(toPixels(m_x1, m_y1), toPixels(m_x2, m_y2)));
}

Label::Label(const ControlSpec &design, QWidget &container)
    : GraphicControl(design, container)
    , m_caption(QString::fromUtf16(design.caption))
    , m_box(toPixels(design.left, design.top, design.width, design.height))
    , m_backColor(design.backColor.value_or(0xFFFFFF))
    , m_font(design.font ? makeFont(*design.font) : QFont())
{
}

ControlState Label::state() const
{
    ControlState s{kind(), name(), m_caption};
    s.visible = visible();
    return s;
}

QRectF Label::extent() const { return m_box; }

void Label::paint(QPainter &painter) const
{
    painter.fillRect(m_box, toQColor(m_backColor));
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    painter.save();
    painter.setClipRect(m_box);
    painter.drawText(m_box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_caption);
    painter.restore();
}

void GraphicLayer::paint(QPainter &painter) const
{
    for (const auto &control : m_backToFront)
        control->paintIfVisible(painter);
}

// ---- windowed controls --------------------------------------------------------

namespace {

QRect pixelBox(const ControlSpec &design)
{
    return QRect(toWholePixels(design.left), toWholePixels(design.top), toWholePixels(design.width),
                 toWholePixels(design.height));
}

QString cssColor(Color c) { return toQColor(c).name(QColor::HexRgb); }

// A push button that Enter also clicks while it has the focus, and that draws
// its focus as a dotted rectangle inside its face whatever its style sheet.
class ButtonWidget final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent *event) override
    {
        if (icon().isNull())
            QPushButton::paintEvent(event);
        else
            paintEmblemFace();
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(cosmeticPen(Qt::black, Qt::DotLine, devicePixelRatio()));
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }

private:
    // A face with an emblem: the emblem near the left edge, the caption centred
    // in the room to its right, both shifted a pixel while the button is down.
    // The style's own layout would crowd the caption against the emblem.
    void paintEmblemFace()
    {
        constexpr int Margin = 6;
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
        const QRect face = isDown() ? rect().translated(1, 1) : rect();
        const QSize size = iconSize();
        const QRect emblem(face.left() + Margin, face.top() + (face.height() - size.height()) / 2, size.width(),
                           size.height());
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        painter.drawPixmap(emblem, icon().pixmap(size, devicePixelRatioF(), mode));
        const QRect caption = face.adjusted(emblem.right() + 1 - face.left(), 0, -Margin / 2, 0);
        painter.drawItemText(caption, Qt::AlignCenter, palette(), isEnabled(), text(), QPalette::ButtonText);
    }
};

} // namespace

CommandButton::CommandButton(const ControlSpec &design, QWidget &parent)
    : WindowedControl(design)
    , m_button(new ButtonWidget(QString::fromUtf16(design.caption), &parent))
    , m_backColor(design.backColor.value_or(0xC0C0C0))
{
    m_button->setObjectName(name());
    m_button->setGeometry(pixelBox(design));
    m_button->setFocusPolicy(Qt::StrongFocus);
    m_button->setAutoDefault(false);
    if (design.font)
        m_button->setFont(makeFont(*design.font));
    if (design.picture) {
        m_button->setIcon(QIcon(QString::fromLatin1(design.picture)));
        m_button->setIconSize(QSize(32, 32));
    }
    applyStyle();
}

void CommandButton::applyStyle()
{
    // A style sheet with an explicit border keeps the face in the button's own
    // colour under every widget style; the outset border gives the raised look.
    // No outline: the style's focus frame would tint the whole face with the
    // highlight colour once the focus arrives by Tab; the button draws its own.
    const QString back = cssColor(m_backColor);
    m_button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                           " border: 2px outset %1; padding: 0px; outline: none; }"
                                           "QPushButton:pressed { border-style: inset; }"
                                           "QPushButton:disabled { color: #808080; }")
                                .arg(back));
}

void CommandButton::setBackColor(Color c)
{
    m_backColor = c;
    applyStyle();
}

void CommandButton::onClick(std::function<void()> handler)
{
    QObject::connect(m_button, &QPushButton::clicked, m_button, [handler = std::move(handler)] { runHandler(handler); });
}

ControlState CommandButton::state() const
{
    ControlState s{kind(), name(), caption()};
    s.enabled = enabled();
    s.visible = visible();
    s.backColor = m_backColor;
    return s;
}

TextBox::TextBox(const ControlSpec &design, QWidget &parent) : WindowedControl(design), m_edit(new QLineEdit(&parent))
{
    m_edit->setObjectName(name());
    m_edit->setGeometry(pixelBox(design));
    m_edit->setText(QString::fromUtf16(design.caption));
    m_edit->setAlignment(Qt::AlignCenter);
    if (design.font)
        m_edit->setFont(makeFont(*design.font));
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: black;"
                                         " border: 2px inset #a0a0a0; padding: 0px; }")
                              .arg(cssColor(design.backColor.value_or(0xFFFFFF))));
}

QString TextBox::text() const { return m_edit->text(); }
void TextBox::setText(const QString &text) { m_edit->setText(text); }

void TextBox::focusAndSelectAll()
{
    m_edit->setFocus(Qt::OtherFocusReason);
    m_edit->selectAll();
}

ControlState TextBox::state() const
{
    ControlState s{kind(), name(), text()};
    s.enabled = enabled();
    s.visible = visible();
    return s;
}

namespace {

// The inner area of a picture box: its background, its picture unscaled at the
// top-left, then its graphic controls; windowed children sit on top of it.
class PictureArea final : public QWidget {
public:
    PictureArea(QWidget *parent, std::optional<Color> back, const char *picture, const GraphicLayer &graphics)
        : QWidget(parent), m_graphics(graphics)
    {
        m_back = back ? toQColor(*back) : palette().color(QPalette::Button);
        if (picture)
            m_picture = Picture(QString::fromLatin1(picture));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        for (const QRect &rect : event->region()) {
            painter.setClipRect(rect);
            painter.fillRect(rect, m_back);
            m_picture.drawPart(painter, rect);
            m_graphics.paint(painter);
        }
    }

private:
    const GraphicLayer &m_graphics;
    QColor m_back;
    Picture m_picture;
};

constexpr int PictureBorder = 2; // pixels of the sunken border

} // namespace

PictureFrame::PictureFrame(QWidget &parent) : QFrame(&parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(PictureBorder);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(toQColor(RGB(0, 0, 160)), 1));
    for (int inset = 0; inset < PictureBorder; ++inset)
        painter.drawRect(rect().adjusted(inset, inset, -1 - inset, -1 - inset));
}

void PictureFrame::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update();
}

void PictureFrame::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}

PictureBox::PictureBox(const ControlSpec &design, QWidget &parent)
    : WindowedControl(design), m_frame(new PictureFrame(parent)), m_design(design)
{
    m_frame->setObjectName(name());
    m_frame->setGeometry(pixelBox(design));
    m_client = new PictureArea(m_frame, design.backColor, design.picture, m_graphics);
    m_client->setGeometry(m_frame->contentsRect());
}

ControlState PictureBox::state() const
{
    ControlState s = designState(m_design);
    s.enabled = enabled();
    s.visible = visible();
    return s;
}

} // namespace rt
