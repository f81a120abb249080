// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "picture.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QtMath>

namespace rt {

namespace {
// Ratios closer than this are the same ratio (a ratio of 1.25 arrives as 1.25 exactly,
// but a pixmap's ratio computed from its size may differ in the last digits).
constexpr qreal Tolerance = 1e-3;
} // namespace

Picture::Picture(const QString &path) : m_path(path), m_size(QImageReader(path).size()) {}

QPixmap Picture::pixmap(qreal ratio) const
{
    if (isNull())
        return {};
    if (qAbs(ratio - m_ratio) < Tolerance)
        return m_pixmap;
    // At 1x the 1x file as it is: no lookup, and no icon machinery on the way
    // to the first window.
    if (ratio < 1 + Tolerance) {
        m_pixmap = QPixmap(m_path);
        m_ratio = ratio;
        return m_pixmap;
    }
    // QIcon adds the artwork name@Nx found beside the 1x file, N the highest
    // ratio of the screens rounded up (and not when the user has set
    // QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING). It is asked for the ratio rounded up
    // and, if that gives coarser artwork than the screen, for the finer ratios:
    // Qt 6.4 picks the artwork whose ratio lies nearest the one asked for, and
    // between 1 and 2 at 1.5 it would pick the 1x artwork.
    const QIcon artwork(m_path);
    const int finest = qMax(1, qCeil(qMax(ratio, qGuiApp->devicePixelRatio()) - Tolerance));
    QPixmap best;
    for (int asked = qMax(1, qCeil(ratio - Tolerance)); asked <= finest; ++asked) {
        const QPixmap candidate = artwork.pixmap(m_size, asked);
        if (best.isNull() || candidate.devicePixelRatio() > best.devicePixelRatio())
            best = candidate;
        if (best.devicePixelRatio() > ratio - Tolerance)
            break;
    }
    // Finer artwork is reduced to the device pixels the picture covers, once;
    // coarser artwork (a missing @2x file) is enlarged by the painter.
    if (best.devicePixelRatio() > ratio + Tolerance) {
        const QSize device(qCeil(m_size.width() * ratio - Tolerance), qCeil(m_size.height() * ratio - Tolerance));
        best = best.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        best.setDevicePixelRatio(ratio);
    }
    m_pixmap = best;
    m_ratio = ratio;
    return best;
}

void Picture::drawPart(QPainter &painter, const QRect &part) const
{
    const QRect inside = part & QRect(QPoint(0, 0), m_size);
    if (inside.isEmpty())
        return;
    const qreal ratio = painter.device()->devicePixelRatio();
    const QPixmap picture = pixmap(ratio);
    const qreal scale = picture.devicePixelRatio();
    const QRectF source(QPointF(inside.topLeft()) * scale, QSizeF(inside.size()) * scale);
    // Artwork enlarged by a whole number keeps its pixels square and sharp;
    // by a fraction (2x artwork on a screen of ratio 3) it is smoothed.
    const qreal enlargement = ratio / scale;
    const bool smooth = qAbs(enlargement - qRound(enlargement)) > Tolerance;
    if (smooth) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    painter.drawPixmap(QRectF(inside), picture, source);
    if (smooth)
        painter.restore();
}

} // namespace rt
