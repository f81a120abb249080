// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "color.h"

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

class QWidget;

namespace rt {

// One drawing operation as it was handed over: coordinates in twips (32-bit
// floats), no colour meaning the window's foreground colour.
struct DrawOp {
    enum class Kind { Line, Circle, PSet, Print };
    Kind kind;
    float x1 = 0, y1 = 0; // line start; circle centre; point; text origin
    float x2 = 0, y2 = 0; // line end
    float r = 0;          // circle radius
    std::optional<Color> color;
    QString text;
};

// A window's own drawing (Line, Circle, PSet, Print, Cls) kept in a persistent
// back buffer at the screen's device pixel ratio, so that it survives covering,
// hiding and showing. A frame repaints only the rectangle that its operations
// touched.
class DrawingSurface {
public:
    explicit DrawingSurface(QWidget &owner);

    void line(float x1, float y1, float x2, float y2, std::optional<Color> color);
    void circle(float x, float y, float r, std::optional<Color> color);
    void pset(float x, float y);
    void print(const QString &text);
    void cls();

    void setFont(const QFont &font) { m_font = font; }
    void setForeColor(Color c) { m_foreColor = c; }
    Color foreColor() const { return m_foreColor; }
    float currentX() const { return m_currentX; }
    float currentY() const { return m_currentY; }

    // The operations since the last Cls, in order.
    const std::vector<DrawOp> &ops() const { return m_ops; }

    // Shows the drawing of the current frame now if the frame is due. A caller
    // that draws often calls it when it has drawn and has time to spare.
    void presentDueFrame();
    // Whether drawing has been made that the window does not show yet.
    bool framePending() const { return m_frame.isActive(); }

    // Draws the part of the buffer inside `exposed` (logical pixels).
    void paint(QPainter &target, const QRect &exposed);

private:
    void growBuffer();
    void rasterizePending();
    void rasterize(QPainter &p, const DrawOp &op) const;
    void touched(const QRectF &pixels);
    void present();
    QColor colorOf(std::optional<Color> color) const;

    QWidget &m_owner;
    QTimer m_frame;
    QElapsedTimer m_frameAge; // since the frame's first drawing
    QRect m_touched; // what the frame's drawing touched, in logical pixels
    QImage m_buffer; // null until the first drawing after start or Cls
    QFont m_font;
    Color m_foreColor = 0;
    float m_currentX = 0, m_currentY = 0;
    std::vector<DrawOp> m_ops;
    std::size_t m_rasterized = 0; // how many of the operations are in the buffer
};

} // namespace rt
