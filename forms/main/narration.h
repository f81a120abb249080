// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include <QString>

namespace rt {
class DescribedArea;
}

namespace forms::main {

class Form1;

// The main window in words, for a student who cannot see it: what the
// schematic shows, what the drawing holds now, and news of each change (a run
// started, each quarter turn, the run finished, the dampers, the clear).
class Narration {
public:
    explicit Narration(Form1 &form);

    // What the drawing holds now, as a screen reader reads it.
    QString drawingWords() const;

    // The schematic's parts, numbered as on the picture.
    static QString schematicWords();

private:
    enum class Drawing { Empty, Cleared, Running, Built, BuiltAfterClear };

    void runStateChanged();
    void stepDrawn();
    void cleared();
    void dampersPlaced();
    QString builtWords() const;
    QString dampersWords() const;

    Form1 &m_form;
    Drawing m_drawing = Drawing::Empty;
    bool m_clearedDuringRun = false;
    rt::DescribedArea *m_area = nullptr;
};

// "1 градус", "2 градуса", "5 градусов", "45,5 градуса": a total as it is said.
QString degreesWords(double total);

} // namespace forms::main
