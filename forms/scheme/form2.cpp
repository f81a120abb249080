// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "form2.h"
#include "form2_layout.h"
#include "forms/main/form1.h"

#include <QKeyEvent>

namespace forms::scheme {

namespace {
constexpr rt::Color Red = 255;
constexpr rt::Color Green = 65280;
} // namespace

Form2::Form2(Instances &instances)
    : rt::Form(Form2Design, Form2Controls)
    , Command1(control<rt::CommandButton>("Command1"))
    , Command2(control<rt::CommandButton>("Command2"))
    , Picture1(control<rt::PictureBox>("Picture1"))
    , Picture2(control<rt::PictureBox>("Picture2"))
    , Line1(control<rt::Line>("Line1"))
    , Line2(control<rt::Line>("Line2"))
    , m_instances(instances)
{
    Command1->onClick([this] { Command1_Click(); });
    Command2->onClick([this] { Command2_Click(); });
    // The title-bar close leaves the window as "Закрыть" does, so the program
    // never stays running with no window shown.
    onCloseRequest([this] { Command1_Click(); });
    // The pictures take the focus on their way through the tab order; a screen
    // reader then says what they show.
    Picture1->widget()->setAccessibleName(QStringLiteral("Схема газоочистной установки"));
    Picture2->widget()->setAccessibleName(QStringLiteral("Закрученный поток в сепараторе"));
    Picture2->widget()->setAccessibleDescription(
        QStringLiteral("Жёлтые винтовые линии тока вьются вдоль сужающейся трубы вокруг разноцветного ядра; "
                       "впереди изогнутое направляющее кольцо."));
    describeRoute();
}

// The plant drawing in words, with the route lines as they are drawn now.
void Form2::describeRoute()
{
    QString words = QStringLiteral(
        "План установки: слева два цеха с печами, сверху вниз идёт дорога; входной газоход ведёт от печей "
        "к высокой газоочистке — сепаратору и пылеуловителям, с их диаметрами и высотами; ниже железнодорожный "
        "путь; выходной газоход идёт вниз и вправо к дымососу и дальше к дымовой трубе справа внизу; справа "
        "конторское и складское здания. ");
    words += Line1->borderWidth() > 1 ? QStringLiteral("Толстая красная линия ведёт к дымососу")
                                      : QStringLiteral("Тонкая красная линия ведёт к дымососу");
    words += Line2->visible() ? QStringLiteral(", зелёная — к основанию газоочистки.") : QStringLiteral(".");
    words += Command2->enabled() ? QStringLiteral(" Дымосос не выделен.") : QStringLiteral(" Дымосос выделен.");
    Picture1->widget()->setAccessibleDescription(words);
}

// "Закрыть": back to the main window, the highlight reset on the way.
void Form2::Command1_Click()
{
    Hide();
    resetHighlight();
    m_instances.form1().Show();
}

// "ДЫМОСОС": the exhauster branch stands out; the red line stays thin from now on.
void Form2::Command2_Click()
{
    Line1->setBorderWidth(1);
    Line2->setVisible(true);
    Command2->setBackColor(Green);
    Command2->setEnabled(false);
    describeRoute();
    announce(QStringLiteral("Дымосос выделен: красная линия к нему тонкая, зелёная линия показана."));
}

void Form2::resetHighlight()
{
    Command2->setEnabled(true);
    Line2->setVisible(false);
    Command2->setBackColor(Red);
    describeRoute();
}

// "ДЫМОСОС" is the window's default button: Enter clicks it unless the focus is
// on a button, which Enter then clicks itself.
void Form2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        clickControl(QStringLiteral("Command2"));
        return;
    }
    rt::Form::keyPressEvent(event);
}

} // namespace forms::scheme
