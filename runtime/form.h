// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "accessibility.h"
#include "controls.h"
#include "drawing.h"
#include "layout.h"
#include "picture.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace rt {

// A window of the forms model: client area in twips, background colour and
// picture, its own drawing, graphic controls painted in their stacking order and
// windowed controls as child widgets above them.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(const FormSpec &design, std::span<const ControlSpec> controls);
    ~Form() override;

    // Show and Hide: the window and its controls keep their state while hidden.
    void Show();
    void Hide();
    // The window's outer height in twips, title bar and frame included.
    float outerHeight() const;
    // Resizes the window so that its outer height is that many twips.
    void setOuterHeight(float twips);

    // The window's drawing, coordinates in twips.
    void Line(float x1, float y1, float x2, float y2, std::optional<Color> color = std::nullopt);
    void Circle(float x, float y, float r, Color color);
    void PSet(float x, float y);
    void Print(const QString &text);
    void Cls();
    const DrawingSurface &drawing() const { return m_drawing; }
    // Shows the drawing gathered for the current frame if the frame is due.
    void presentDueDrawing() { m_drawing.presentDueFrame(); }

    // What closing the window by its title bar does.
    void onCloseRequest(std::function<void()> handler) { m_closeRequest = std::move(handler); }
    // A person's click on a control: nothing happens unless the window is shown
    // and the control is a visible and enabled button.
    bool clickControl(const QString &name);

    // A part of the window, in twips, that a screen reader reaches and reads in
    // words made when it asks. It lies under every windowed control.
    DescribedArea &describeArea(const QString &name, float left, float top, float width, float height,
                                std::function<QString()> words);
    // Says short news of this window to a screen reader.
    void announce(const QString &text) { m_announcer.say(text); }

    // Every control, windowed and graphic, in layout order.
    std::vector<const Control *> controls() const;
    template <class T> T *control(const char *name) const { return dynamic_cast<T *>(find(name)); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build(std::span<const ControlSpec> controls);
    // Creates one control; returns it when it is a picture box, which holds others.
    PictureBox *create(const ControlSpec &design, QWidget &container, GraphicLayer &layer);
    void setTabOrder();
    void setIconSoon();
    Control *find(const char *name) const;

    DrawingSurface m_drawing;
    QColor m_backColor;
    Picture m_picture;
    QString m_pendingIcon; // the emblem's resource until the first Show sets it
    QPointer<QWidget> m_firstFocus; // the first control, until the first Show gives it the focus
    GraphicLayer m_graphics;
    std::vector<std::unique_ptr<WindowedControl>> m_windowed;
    std::vector<const Control *> m_layoutOrder;
    std::function<void()> m_closeRequest;
    Announcer m_announcer{*this};
    std::optional<float> m_exactOuterHeight; // set by setOuterHeight for the height it chose
    int m_exactOuterPixels = -1;
};

} // namespace rt
