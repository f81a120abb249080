// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "drawing.h"
#include "twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

namespace rt {

namespace {
// Repaints are gathered over one frame: a run draws every 10 ms, faster than the
// eye needs, and each repaint costs the toolkit far more than the drawing.
constexpr int FrameMilliseconds = 50;
// A caller that keeps drawing shows each due frame itself (presentDueFrame), so
// the timer that shows a frame nobody presented waits one pause and a margin
// longer: a run's frames then cost no wake-up of their own.
constexpr int UnpresentedFrameMilliseconds = FrameMilliseconds + 20;
} // namespace

DrawingSurface::DrawingSurface(QWidget &owner) : m_owner(owner)
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(UnpresentedFrameMilliseconds);
    QObject::connect(&m_frame, &QTimer::timeout, &m_owner, [this] { present(); });
}

void DrawingSurface::presentDueFrame()
{
    if (m_frame.isActive() && m_frameAge.hasExpired(FrameMilliseconds))
        present();
}

void DrawingSurface::present()
{
    m_frame.stop();
    rasterizePending();
    m_owner.repaint(m_touched);
    m_touched = QRect();
}

QColor DrawingSurface::colorOf(std::optional<Color> color) const { return toQColor(color.value_or(m_foreColor)); }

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
        // The window shows the old buffer, scaled as it was painted; from now
        // on it shows this one, copied at the new scale: all of it is painted
        // again, or the window would show the two side by side.
        m_owner.update();
    }
    m_buffer = std::move(grown);
}

// The operations of a frame go into the buffer together when the frame is shown:
// one painter for all of them, and the toolkit's drawing code still warm from
// the first when it runs the others.
void DrawingSurface::rasterizePending()
{
    if (m_rasterized == m_ops.size())
        return;
    growBuffer();
    QPainter p(&m_buffer);
    for (; m_rasterized < m_ops.size(); ++m_rasterized)
        rasterize(p, m_ops[m_rasterized]);
}

void DrawingSurface::rasterize(QPainter &p, const DrawOp &op) const
{
    // Pens are cosmetic: one device pixel at any scale.
    p.setPen(QPen(colorOf(op.color), 0));
    switch (op.kind) {
    case DrawOp::Kind::Line:
        p.drawLine(QLineF(toPixels(op.x1, op.y1), toPixels(op.x2, op.y2)));
        break;
    case DrawOp::Kind::Circle: {
        const double radius = toPixels(std::abs(double(op.r)));
        p.drawEllipse(toPixels(op.x1, op.y1), radius, radius);
        break;
    }
    case DrawOp::Kind::PSet:
        p.drawPoint(toPixels(op.x1, op.y1));
        break;
    case DrawOp::Kind::Print:
        p.setFont(m_font);
        p.drawText(toPixels(op.x1, op.y1) + QPointF(0, QFontMetricsF(m_font).ascent()), op.text);
        break;
    }
}

void DrawingSurface::touched(const QRectF &pixels)
{
    // A margin of two pixels covers the pen and the aliased rounding of the ends.
    // One rectangle around the whole frame: a run's frame touches a small patch
    // around the path, and a repaint costs the toolkit more per rectangle than
    // per pixel.
    m_touched |= pixels.normalized().adjusted(-2, -2, 2, 2).toAlignedRect();
    if (!m_frame.isActive()) {
        m_frame.start();
        m_frameAge.start();
    }
}

void DrawingSurface::line(float x1, float y1, float x2, float y2, std::optional<Color> color)
{
    m_ops.push_back({DrawOp::Kind::Line, x1, y1, x2, y2, 0, color, {}});
    m_currentX = x2;
    m_currentY = y2;
    touched(QRectF(toPixels(x1, y1), toPixels(x2, y2)));
}

void DrawingSurface::circle(float x, float y, float r, std::optional<Color> color)
{
    m_ops.push_back({DrawOp::Kind::Circle, x, y, 0, 0, r, color, {}});
    m_currentX = x;
    m_currentY = y;
    const QPointF centre = toPixels(x, y);
    const double radius = toPixels(std::abs(double(r)));
    touched(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
}

void DrawingSurface::pset(float x, float y)
{
    m_ops.push_back({DrawOp::Kind::PSet, x, y, 0, 0, 0, std::nullopt, {}});
    m_currentX = x;
    m_currentY = y;
    touched(QRectF(toPixels(x, y), toPixels(x, y)));
}

void DrawingSurface::print(const QString &text)
{
    m_ops.push_back({DrawOp::Kind::Print, m_currentX, m_currentY, 0, 0, 0, std::nullopt, text});
    const QFontMetricsF metrics(m_font);
    touched(QRectF(toPixels(m_currentX, m_currentY), QSizeF(metrics.horizontalAdvance(text), metrics.height())));
    // Like a line of text output: the next print starts on the following line.
    m_currentX = 0;
    m_currentY = float(double(m_currentY) + metrics.height() * TwipsPerPixel);
}

void DrawingSurface::cls()
{
    m_ops.clear();
    m_rasterized = 0;
    m_currentX = 0;
    m_currentY = 0;
    if (!m_buffer.isNull()) {
        m_buffer = QImage();
        m_owner.update();
    }
}

void DrawingSurface::paint(QPainter &target, const QRect &exposed)
{
    rasterizePending();
    if (m_buffer.isNull())
        return;
    const qreal dpr = m_buffer.devicePixelRatio();
    const QRectF source(QPointF(exposed.topLeft()) * dpr, QSizeF(exposed.size()) * dpr);
    target.drawImage(QRectF(exposed), m_buffer, source);
}

} // namespace rt
