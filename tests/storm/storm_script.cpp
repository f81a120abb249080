// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// spiral-storm-script SEED LENGTH: prints the storm sequence of that seed, one
// replay command a line, without the commands that drive the clock. The web
// tests run such a sequence in the browser, where the clock is real, and
// through the replay tool, and compare the dumps.
#include "scenario.h"

#include "forms/main/form1_layout.h"
#include "forms/scheme/form2_layout.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

// Every control of both windows, named and ordered as the storm test has them
// from a dump.
QStringList controlNames()
{
    QStringList names;
    for (const rt::ControlSpec &c : forms::main::Form1Controls)
        names << QStringLiteral("Form1.") + QString::fromLatin1(c.name);
    for (const rt::ControlSpec &c : forms::scheme::Form2Controls)
        names << QStringLiteral("Form2.") + QString::fromLatin1(c.name);
    names.sort();
    return names;
}

bool drivesClock(const QByteArray &line) { return line.startsWith("steps") || line == "finish"; }

} // namespace

int main(int argc, char *argv[])
{
    char *end = nullptr;
    const unsigned long long seed = argc == 3 ? std::strtoull(argv[1], &end, 10) : 0;
    const long length = argc == 3 && end && !*end ? std::strtol(argv[2], &end, 10) : 0;
    if (argc != 3 || *end || length < 2) {
        std::fputs("usage: spiral-storm-script SEED LENGTH\n", stderr);
        return 2;
    }
    // Typed texts may hold any byte but a line break, NUL included.
    for (const Command &command : ScenarioGenerator(seed, controlNames()).generate(int(length))) {
        if (drivesClock(command.line))
            continue;
        std::fwrite(command.line.constData(), 1, std::size_t(command.line.size()), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
