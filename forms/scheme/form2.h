// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "forms/instances.h"
#include "runtime/form.h"

namespace forms::scheme {

// "Основная схема": the plant layout with the gas route, the exhauster highlight
// and the way back to the main window.
class Form2 : public rt::Form {
    Q_OBJECT
public:
    explicit Form2(Instances &instances);

    rt::CommandButton *const Command1; // "Закрыть"
    rt::CommandButton *const Command2; // "ДЫМОСОС"
    rt::PictureBox *const Picture1;
    rt::PictureBox *const Picture2;
    rt::Line *const Line1; // red, to the smoke exhauster
    rt::Line *const Line2; // green, to the gas-cleaning system

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Command1_Click();
    void Command2_Click();
    void resetHighlight();
    void describeRoute();

    Instances &m_instances;
};

} // namespace forms::scheme
