// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
// Runs a command-line tool on some standard input and collects what it wrote.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ToolRun {
    bool finished = false; // ended by itself within the time allowed
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

ToolRun runTool(const QString &program, const QStringList &arguments, const QByteArray &input);
