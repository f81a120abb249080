// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "form1.h"
#include "form1_layout.h"
#include "total.h"
#include "forms/scheme/form2.h"
#include "runtime/host.h"
#include "runtime/val.h"

#include <array>

namespace forms::main {

using rt::toSingle;

Form1::Form1(Instances &instances, rt::Clock &clock)
    : rt::Form(Form1Design, Form1Controls)
    , Command1(control<rt::CommandButton>("Command1"))
    , Command2(control<rt::CommandButton>("Command2"))
    , Command3(control<rt::CommandButton>("Command3"))
    , Command4(control<rt::CommandButton>("Command4"))
    , Command5(control<rt::CommandButton>("Command5"))
    , Text1(control<rt::TextBox>("Text1"))
    , Label1(control<rt::Label>("Label1"))
    , Shape1(control<rt::Shape>("Shape1"))
    , Shape0(control<rt::Shape>("Shape0"))
    , Shape90(control<rt::Shape>("Shape90"))
    , Shape180(control<rt::Shape>("Shape180"))
    , Shape270(control<rt::Shape>("Shape270"))
    , Shape360(control<rt::Shape>("Shape360"))
    , Line1(control<rt::Line>("Line1"))
    , m_instances(instances)
    , m_clock(clock)
{
    Command1->onClick([this] { Command1_Click(); });
    Command2->onClick([this] { Command2_Click(); });
    Command3->onClick([this] { Command3_Click(); });
    Command4->onClick([this] { Command4_Click(); });
    Command5->onClick([this] { Command5_Click(); });
    // Closing the main window ends the program, as "ВЫХОД" does: a program
    // with no window shown must never stay running.
    onCloseRequest([this] { Command3_Click(); });
    // The label above the angle box says what to type there; a screen reader
    // announces the box by it.
    Text1->widget()->setAccessibleName(Label1->caption());
    Form_Load();
    // Told of every change after the handlers have made it.
    m_narration = std::make_unique<Narration>(*this);
}

Form1::~Form1() = default;

// Sizes the dampers and hides them; " Дросселирование" waits for a finished run.
void Form1::Form_Load()
{
    // The four small dampers are fractions of Shape360 as laid out, before
    // Shape360 itself takes its size from the profile disk.
    const std::array<rt::Shape *, 4> smaller{Shape0, Shape90, Shape180, Shape270};
    for (int k = 1; k <= 4; ++k) {
        const double factor = double(k) / 5.0;
        smaller[k - 1]->setHeight(toSingle(factor * double(Shape360->height())));
        smaller[k - 1]->setWidth(toSingle(factor * double(Shape360->width())));
    }
    Shape360->setHeight(toSingle(double(Shape1->height()) * 0.9));
    Shape360->setWidth(toSingle(double(Shape1->width()) * 0.9));
    for (rt::Shape *disk : {Shape0, Shape90, Shape180, Shape270, Shape360})
        disk->setVisible(false);
    Command5->setEnabled(false);
}

// "ПРОФИЛЬ": a total outside 1 to 360 changes nothing but asks again; a valid
// one starts a run, which supersedes a run still in progress.
void Form1::Command1_Click()
{
    const double total = rt::Val(Text1->text());
    if (!totalIsValid(total)) {
        rt::host().message(this, rt::Host::Icon::Warning, QString::fromUtf16(Form1Design.caption),
                           QStringLiteral("Укажите угол поворота от 1 до 360 градусов."));
        Text1->focusAndSelectAll();
        return;
    }
    m_run = std::make_unique<ProfileRun>(*this, m_clock);
    m_run->start(total);
}

// "ОЧИСТИТЬ": erases the drawing, hides the dampers, buttons back to Ready.
void Form1::Command2_Click()
{
    Cls();
    for (rt::Shape *disk : {Shape0, Shape90, Shape180, Shape270, Shape360})
        disk->setVisible(false);
    Command1->setEnabled(true);
    Command5->setEnabled(false);
    Show();
}

// "ВЫХОД": the program ends at once, also in the middle of a run.
void Form1::Command3_Click() { rt::host().end(0); }

// "Основная схема": the main window gives way to the scheme window.
void Form1::Command4_Click()
{
    Hide();
    m_instances.form2().Show();
}

// " Дросселирование": each damper whose step the last finished run reached is
// shown centred on that step's disk centre; the others stay hidden.
void Form1::Command5_Click()
{
    struct Damper {
        rt::Shape *disk;
        const Number &x, &y;
    };
    const std::array<Damper, 5> dampers{{{Shape0, zagluska_x0, zagluska_y0},
                                         {Shape90, zagluska_x90, zagluska_y90},
                                         {Shape180, zagluska_x180, zagluska_y180},
                                         {Shape270, zagluska_x270, zagluska_y270},
                                         {Shape360, zagluska_x360, zagluska_y360}}};
    auto reached = [](const Damper &d) { return d.x.isSet() && d.y.isSet(); };
    // An unreached damper is hidden even if an earlier run's click showed it:
    // a run started after a clear during a run has no clear of its own.
    for (const Damper &d : dampers)
        d.disk->setVisible(reached(d));
    for (const Damper &d : dampers) {
        if (!reached(d))
            continue;
        const float halfHeight = d.disk->height() / 2;
        d.disk->setTop(toSingle(d.y.value() - double(halfHeight)));
        const float halfWidth = d.disk->width() / 2;
        d.disk->setLeft(toSingle(d.x.value() - double(halfWidth)));
    }
}

} // namespace forms::main
