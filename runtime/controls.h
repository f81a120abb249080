// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "layout.h"

#include <QFont>
#include <QFrame>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include <QLineEdit>
class QPainter;

namespace rt {

// What a control shows of itself, for inspection; a window that does not exist
// yet reports its design values in the same form.
struct ControlState {
    ControlSpec::Kind kind;
    QString name;
    QString caption; // caption of a button or label, text of a text box
    bool enabled = true;
    bool visible = true;
    Color backColor = 0;
    float left = 0, top = 0, width = 0, height = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int borderWidth = 1;
};
ControlState designState(const ControlSpec &design);

QFont makeFont(const FontSpec &design);

class Control {
public:
    explicit Control(const ControlSpec &design);
    virtual ~Control() = default;
    const QString &name() const { return m_name; }
    ControlSpec::Kind kind() const { return m_kind; }
    virtual ControlState state() const = 0;

private:
    QString m_name;
    ControlSpec::Kind m_kind;
};

// Shapes, lines and labels have no window of their own: their container paints
// them, above its picture and drawing and below every windowed control.
class GraphicControl : public Control {
public:
    GraphicControl(const ControlSpec &design, QWidget &container);
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    void paintIfVisible(QPainter &painter) const;

protected:
    virtual void paint(QPainter &painter) const = 0;
    // Logical pixels of the container that the control covers.
    virtual QRectF extent() const = 0;
    // Applies a property change and repaints what the control covered before and after it.
    void change(const std::function<void()> &apply);

private:
    QWidget &m_container;
    bool m_visible = true;
};

class Shape final : public GraphicControl {
public:
    Shape(const ControlSpec &design, QWidget &container);
    float left() const { return m_left; }
    float top() const { return m_top; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    void setLeft(float v);
    void setTop(float v);
    void setWidth(float v);
    void setHeight(float v);
    ControlState state() const override;

private:
    void paint(QPainter &painter) const override;
    QRectF extent() const override;
    QRectF circleRect() const;

    float m_left, m_top, m_width, m_height;
    Color m_outline;
    std::optional<Color> m_fill;
    bool m_dotted;
};

class Line final : public GraphicControl {
public:
    Line(const ControlSpec &design, QWidget &container);
    float x1() const { return m_x1; }
    float y1() const { return m_y1; }
    float x2() const { return m_x2; }
    float y2() const { return m_y2; }
    int borderWidth() const { return m_borderWidth; }
    void setX1(float v);
    void setY1(float v);
    void setX2(float v);
    void setY2(float v);
    void setBorderWidth(int pixels);
    ControlState state() const override;

private:
    void paint(QPainter &painter) const override;
    QRectF extent() const override;

    float m_x1, m_y1, m_x2, m_y2;
    Color m_color;
    bool m_dashed;
    int m_borderWidth;
};

class Label final : public GraphicControl {
public:
    Label(const ControlSpec &design, QWidget &container);
    const QString &caption() const { return m_caption; }
    ControlState state() const override;

private:
    void paint(QPainter &painter) const override;
    QRectF extent() const override;

    QString m_caption;
    QRectF m_box; // logical pixels
    Color m_backColor;
    QFont m_font;
};

// The painting of a container's graphic controls, from the back to the front.
class GraphicLayer {
public:
    // Controls are added from the back to the front.
    void add(std::unique_ptr<GraphicControl> control) { m_backToFront.push_back(std::move(control)); }
    void paint(QPainter &painter) const;
    const std::vector<std::unique_ptr<GraphicControl>> &controls() const { return m_backToFront; }

private:
    std::vector<std::unique_ptr<GraphicControl>> m_backToFront;
};

// A windowed control: a child widget of its window or picture box.
class WindowedControl : public Control {
public:
    using Control::Control;
    virtual QWidget *widget() const = 0;
    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int i) { m_tabIndex = i; }
    bool visible() const { return !widget()->isHidden(); }
    bool enabled() const { return widget()->isEnabled(); }

private:
    int m_tabIndex = -1;
};

class CommandButton final : public WindowedControl {
public:
    CommandButton(const ControlSpec &design, QWidget &parent);
    QPushButton *widget() const override { return m_button; }
    QString caption() const { return m_button->text(); }
    Color backColor() const { return m_backColor; }
    void setBackColor(Color c);
    void setEnabled(bool e) { m_button->setEnabled(e); }
    void setVisible(bool v) { m_button->setVisible(v); }
    // The click handler; it runs on the error path of the runtime.
    void onClick(std::function<void()> handler);
    ControlState state() const override;

private:
    void applyStyle();
    QPushButton *m_button;
    Color m_backColor;
};

class TextBox final : public WindowedControl {
public:
    TextBox(const ControlSpec &design, QWidget &parent);
    QLineEdit *widget() const override { return m_edit; }
    QString text() const;
    void setText(const QString &text);
    // Gives the box the focus with its whole text selected, ready to be typed over.
    void focusAndSelectAll();
    ControlState state() const override;

private:
    QLineEdit *m_edit;
};

// A picture box's frame: its sunken border, drawn dark blue while the box has
// the keyboard's focus, so that a person using Tab sees where the focus is. A
// screen reader reads the box as a picture.
class PictureFrame final : public QFrame {
    Q_OBJECT
public:
    explicit PictureFrame(QWidget &parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

class PictureBox final : public WindowedControl {
public:
    PictureBox(const ControlSpec &design, QWidget &parent);
    QWidget *widget() const override { return m_frame; }
    // The inner area, inside the border: children are placed in it and clipped by it.
    QWidget &client() const { return *m_client; }
    GraphicLayer &graphics() { return m_graphics; }
    ControlState state() const override;

private:
    GraphicLayer m_graphics;
    PictureFrame *m_frame;
    QWidget *m_client;
    ControlSpec m_design; // a picture box changes nothing of its design at run time
};

} // namespace rt
