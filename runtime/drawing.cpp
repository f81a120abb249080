#include "drawing.h"
#include "twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

namespace rt {

namespace {
// Repaints are gathered over one frame: a run draws every 10 ms, faster than a
// screen needs, and each repaint costs the toolkit far more than the drawing.
constexpr int FrameMilliseconds = 33;
} // namespace

DrawingSurface::DrawingSurface(QWidget &owner) : m_owner(owner)
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(FrameMilliseconds);
    QObject::connect(&m_frame, &QTimer::timeout, &m_owner, [this] { repaintTouched(); });
}

void DrawingSurface::repaintTouched()
{
    endPainting();
    m_owner.update(m_touched);
    m_touched = QRegion();
}

QColor DrawingSurface::colorOf(std::optional<Color> color) const { return toQColor(color.value_or(m_foreColor)); }

QPainter &DrawingSurface::painter()
{
    // One painter serves all the drawing of a frame: opening one costs more than
    // the drawing of a whole step. It closes when the frame is shown.
    const QSizeF covered = m_buffer.deviceIndependentSize();
    if (m_painter.isActive() && covered.width() >= m_owner.width() && covered.height() >= m_owner.height())
        return m_painter;
    endPainting();
    growBuffer();
    m_painter.begin(&m_buffer);
    return m_painter;
}

void DrawingSurface::endPainting()
{
    if (m_painter.isActive())
        m_painter.end();
}

void DrawingSurface::growBuffer()
{
    // The buffer covers the window as it is now; it only ever grows, so drawing
    // made in a larger window is still there when it grows again.
    const qreal dpr = m_owner.devicePixelRatioF();
    const QSize wanted = m_owner.size() * dpr;
    if (!m_buffer.isNull() && m_buffer.devicePixelRatio() == dpr && m_buffer.width() >= wanted.width() &&
        m_buffer.height() >= wanted.height())
        return;
    QImage grown(wanted.expandedTo(m_buffer.size()), QImage::Format_ARGB32_Premultiplied);
    grown.setDevicePixelRatio(dpr);
    grown.fill(Qt::transparent);
    if (!m_buffer.isNull()) {
        QPainter copy(&grown);
        copy.drawImage(QPointF(0, 0), m_buffer);
    }
    m_buffer = std::move(grown);
}

void DrawingSurface::touched(const QRectF &pixels)
{
    // A margin of two pixels covers the pen and the aliased rounding of the ends.
    m_touched += pixels.normalized().adjusted(-2, -2, 2, 2).toAlignedRect();
    if (!m_frame.isActive())
        m_frame.start();
}

void DrawingSurface::line(float x1, float y1, float x2, float y2, std::optional<Color> color)
{
    m_ops.push_back({DrawOp::Kind::Line, x1, y1, x2, y2, 0, color, {}});
    const QLineF l(toPixels(x1, y1), toPixels(x2, y2));
    QPainter &p = painter();
    p.setPen(QPen(colorOf(color), 0)); // cosmetic: one device pixel at any scale
    p.drawLine(l);
    m_currentX = x2;
    m_currentY = y2;
    touched(QRectF(l.p1(), l.p2()));
}

void DrawingSurface::circle(float x, float y, float r, std::optional<Color> color)
{
    m_ops.push_back({DrawOp::Kind::Circle, x, y, 0, 0, r, color, {}});
    const QPointF centre = toPixels(x, y);
    const double radius = toPixels(std::abs(double(r)));
    QPainter &p = painter();
    p.setPen(QPen(colorOf(color), 0));
    p.drawEllipse(centre, radius, radius);
    m_currentX = x;
    m_currentY = y;
    touched(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
}

void DrawingSurface::pset(float x, float y)
{
    m_ops.push_back({DrawOp::Kind::PSet, x, y, 0, 0, 0, std::nullopt, {}});
    const QPointF point = toPixels(x, y);
    QPainter &p = painter();
    p.setPen(QPen(colorOf(std::nullopt), 0));
    p.drawPoint(point);
    m_currentX = x;
    m_currentY = y;
    touched(QRectF(point, point));
}

void DrawingSurface::print(const QString &text)
{
    m_ops.push_back({DrawOp::Kind::Print, m_currentX, m_currentY, 0, 0, 0, std::nullopt, text});
    const QFontMetricsF metrics(m_font);
    const QPointF origin = toPixels(m_currentX, m_currentY);
    QPainter &p = painter();
    p.setPen(colorOf(std::nullopt));
    p.setFont(m_font);
    p.drawText(origin + QPointF(0, metrics.ascent()), text);
    touched(QRectF(origin, QSizeF(metrics.horizontalAdvance(text), metrics.height())));
    // Like a line of text output: the next print starts on the following line.
    m_currentX = 0;
    m_currentY = float(double(m_currentY) + metrics.height() * TwipsPerPixel);
}

void DrawingSurface::cls()
{
    endPainting();
    m_ops.clear();
    m_currentX = 0;
    m_currentY = 0;
    if (!m_buffer.isNull()) {
        m_buffer = QImage();
        m_owner.update();
    }
}

void DrawingSurface::paint(QPainter &target, const QRect &exposed)
{
    endPainting();
    if (m_buffer.isNull())
        return;
    const qreal dpr = m_buffer.devicePixelRatio();
    const QRectF source(QPointF(exposed.topLeft()) * dpr, QSizeF(exposed.size()) * dpr);
    target.drawImage(QRectF(exposed), m_buffer, source);
}

} // namespace rt
