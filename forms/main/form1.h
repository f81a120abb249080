// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "forms/instances.h"
#include "narration.h"
#include "profile_run.h"
#include "runtime/form.h"
#include "scene.h"

#include <memory>

namespace forms::main {

// "изменяем угол поворота": the schematic, the angle box, the five buttons, the
// profile disk, the path line and the five damper disks.
class Form1 : public rt::Form, public SceneVariables {
    Q_OBJECT
public:
    Form1(Instances &instances, rt::Clock &clock);
    ~Form1() override;

    bool runInProgress() const { return m_run && m_run->inProgress(); }

    rt::CommandButton *const Command1; // "ПРОФИЛЬ"
    rt::CommandButton *const Command2; // "ОЧИСТИТЬ"
    rt::CommandButton *const Command3; // "ВЫХОД"
    rt::CommandButton *const Command4; // "Основная схема"
    rt::CommandButton *const Command5; // " Дросселирование"
    rt::TextBox *const Text1;
    rt::Label *const Label1;
    rt::Shape *const Shape1;
    rt::Shape *const Shape0;
    rt::Shape *const Shape90;
    rt::Shape *const Shape180;
    rt::Shape *const Shape270;
    rt::Shape *const Shape360;
    rt::Line *const Line1;

signals:
    // A step of the profile run has been drawn.
    void stepDrawn();
    // A run has started or finished.
    void runStateChanged();

private:
    friend class ProfileRun;

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    Instances &m_instances;
    rt::Clock &m_clock;
    std::unique_ptr<ProfileRun> m_run;
    std::unique_ptr<Narration> m_narration;
};

} // namespace forms::main
