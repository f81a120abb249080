// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;

namespace rt {

// A window's or picture box's picture, drawn unscaled at the top-left in logical
// pixels and sharp at the screen's device pixel ratio. Beside the 1x artwork
// name.jpg the program carries name@2x.jpg and name@3x.jpg (the browser build
// only @2x), drawn by the same code at twice and three times the size; Qt's
// QIcon finds the one for the screens' ratio (ratios above 1 up to 2 take @2x,
// above 2 take @3x) and the picture is reduced from it to the device pixels it
// covers. When the artwork for the ratio is missing, the next coarser one is
// enlarged instead. At a ratio of 1 the 1x file is read as it is, with no lookup.
class Picture {
public:
    Picture() = default;
    explicit Picture(const QString &path);

    bool isNull() const { return m_size.isEmpty(); }
    // The 1x artwork's size: the logical pixels the picture covers.
    QSize size() const { return m_size; }

    // Draws the part of the picture that lies in `part` (logical pixels) at the
    // painter's device pixel ratio.
    void drawPart(QPainter &painter, const QRect &part) const;
    // The picture for a device pixel ratio, as drawPart draws it.
    QPixmap pixmap(qreal ratio) const;

private:
    QString m_path;
    QSize m_size;
    mutable QPixmap m_pixmap; // for m_ratio
    mutable qreal m_ratio = 0;
};

} // namespace rt
