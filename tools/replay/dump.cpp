// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "dump.h"
#include "json.h"

#include "app/program.h"
#include "forms/scheme/form2_layout.h"

namespace {

using Kind = rt::ControlSpec::Kind;

// Writes a number by its kind: Unset becomes null, Single is narrowed to float so the writer picks
// the shortest text that reads back to that 32-bit value, and Whole and Double are written through
// the same call as their value.
void writeNumber(JsonWriter &json, const rt::Number &n)
{
    switch (n.kind()) {
    case rt::Number::Kind::Unset:
        json.null();
        break;
    case rt::Number::Kind::Single:
        json.value(float(n.value()));
        break;
    case rt::Number::Kind::Whole:
    case rt::Number::Kind::Double:
        json.value(n.value());
        break;
    }
}

// Each control becomes one key made of the form name, a dot and the control's name (form Form1 and
// name n give "Form1.n"), holding only the fields its kind uses. A TextBox writes its caption
// under "text"; colors and border width are cast to long long so they print as integers.
void writeControl(JsonWriter &json, const QString &form, const rt::ControlState &c)
{
    json.key((form + u'.' + c.name).toStdString().c_str()).beginObject();
    switch (c.kind) {
    case Kind::Button:
        json.key("caption").value(c.caption);
        json.key("enabled").value(c.enabled);
        json.key("visible").value(c.visible);
        json.key("backColor").value((long long)c.backColor);
        break;
    case Kind::TextBox:
        json.key("text").value(c.caption);
        break;
    case Kind::Label:
        json.key("caption").value(c.caption);
        break;
    case Kind::Shape:
    case Kind::PictureBox:
        json.key("left").value(c.left);
        json.key("top").value(c.top);
        json.key("width").value(c.width);
        json.key("height").value(c.height);
        json.key("visible").value(c.visible);
        break;
    case Kind::Line:
        json.key("x1").value(c.x1);
        json.key("y1").value(c.y1);
        json.key("x2").value(c.x2);
        json.key("y2").value(c.y2);
        json.key("visible").value(c.visible);
        json.key("borderWidth").value((long long)c.borderWidth);
        break;
    }
    json.endObject();
}

// Form1's controls come first, then Form2's. Once the scheme window exists its live controls are
// written; before that, the design-time states that rt::designState builds from
// forms::scheme::Form2Controls are written, so Form2's controls appear in a dump even before that
// window is created.
void writeControls(JsonWriter &json, app::Program &program)
{
    json.key("controls").beginObject();
    for (const rt::Control *c : program.form1().controls())
        writeControl(json, QStringLiteral("Form1"), c->state());
    if (const auto *form2 = program.existingForm2()) {
        for (const rt::Control *c : form2->controls())
            writeControl(json, QStringLiteral("Form2"), c->state());
    } else {
        for (const rt::ControlSpec &design : forms::scheme::Form2Controls)
            writeControl(json, QStringLiteral("Form2"), rt::designState(design));
    }
    json.endObject();
}

// Writes the scene variables under "vars" in a fixed order. DLINA_Y and SHAG are cast to long long
// and print as integers; the rest go through writeNumber and keep their kind's form.
void writeVars(JsonWriter &json, const forms::main::SceneVariables &v)
{
    json.key("vars").beginObject();
    // The comma operator writes the key, then the value. key() leaves the writer as if just
    // opened, so no comma comes between them.
    json.key("CENTER_X"), writeNumber(json, v.CENTER_X);
    json.key("CENTER_Y"), writeNumber(json, v.CENTER_Y);
    json.key("DLINA_X"), writeNumber(json, v.DLINA_X);
    json.key("DLINA_Y").value((long long)v.DLINA_Y);
    json.key("CIKL"), writeNumber(json, v.CIKL);
    json.key("DX"), writeNumber(json, v.DX);
    json.key("DY"), writeNumber(json, v.DY);
    json.key("I"), writeNumber(json, v.I);
    json.key("RADIUS"), writeNumber(json, v.RADIUS);
    json.key("SHAG").value((long long)v.SHAG);
    // The ten zagluska numbers are written from this table of names and pointers, in the order
    // listed.
    const std::pair<const char *, const rt::Number *> dampers[] = {
        {"zagluska_x360", &v.zagluska_x360}, {"zagluska_y360", &v.zagluska_y360}, {"zagluska_x0", &v.zagluska_x0},
        {"zagluska_y0", &v.zagluska_y0},     {"zagluska_x90", &v.zagluska_x90},   {"zagluska_y90", &v.zagluska_y90},
        {"zagluska_x180", &v.zagluska_x180}, {"zagluska_y180", &v.zagluska_y180}, {"zagluska_x270", &v.zagluska_x270},
        {"zagluska_y270", &v.zagluska_y270}};
    for (const auto &[name, number] : dampers)
        json.key(name), writeNumber(json, *number);
    json.endObject();
}

// The color key is always written: as an integer when the op has a color, and as null when it has
// none.
void writeColor(JsonWriter &json, std::optional<rt::Color> color)
{
    json.key("color");
    if (color)
        json.value((long long)*color);
    else
        json.null();
}

// Each op becomes an object tagged by "op". Circles, points and prints keep their position in x1
// and y1 and write it as "x" and "y"; only lines and circles carry a color.
void writeOps(JsonWriter &json, const std::vector<rt::DrawOp> &ops)
{
    json.key("ops").beginArray();
    for (const rt::DrawOp &op : ops) {
        json.beginObject();
        switch (op.kind) {
        case rt::DrawOp::Kind::Line:
            json.key("op").value(QStringLiteral("line"));
            json.key("x1").value(op.x1);
            json.key("y1").value(op.y1);
            json.key("x2").value(op.x2);
            json.key("y2").value(op.y2);
            writeColor(json, op.color);
            break;
        case rt::DrawOp::Kind::Circle:
            json.key("op").value(QStringLiteral("circle"));
            json.key("x").value(op.x1);
            json.key("y").value(op.y1);
            json.key("r").value(op.r);
            writeColor(json, op.color);
            break;
        case rt::DrawOp::Kind::PSet:
            json.key("op").value(QStringLiteral("pset"));
            json.key("x").value(op.x1);
            json.key("y").value(op.y1);
            break;
        case rt::DrawOp::Kind::Print:
            json.key("op").value(QStringLiteral("print"));
            json.key("x").value(op.x1);
            json.key("y").value(op.y1);
            json.key("text").value(op.text);
            break;
        }
        json.endObject();
    }
    json.endArray();
}

} // namespace

// Keys are written in this order: exited, running, windows, controls, vars, ops, messages. Once
// exited is set, both windows report visible false whatever their widgets say, and Form2 reports
// created only when existingForm2 gives a window.
std::string dump(app::Program &program, bool exited, const std::vector<Message> &messages)
{
    auto &form1 = program.form1();
    const auto *form2 = program.existingForm2();
    JsonWriter json;
    json.beginObject();
    json.key("exited").value(exited);
    json.key("running").value(form1.runInProgress());
    json.key("windows").beginObject();
    json.key("Form1").beginObject();
    json.key("visible").value(!exited && form1.isVisible());
    json.key("height").value(form1.outerHeight());
    json.endObject();
    json.key("Form2").beginObject();
    json.key("created").value(form2 != nullptr);
    json.key("visible").value(!exited && form2 && form2->isVisible());
    json.endObject();
    json.endObject();
    writeControls(json, program);
    writeVars(json, form1);
    writeOps(json, form1.drawing().ops());
    json.key("messages").beginArray();
    for (const Message &m : messages) {
        json.beginObject();
        json.key("title").value(m.title);
        json.key("text").value(m.text);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.text();
}
