// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// spiral-draw-assets <outdir>: draws every picture the program ships and
// writes them into <outdir>. The output is the same, byte for byte, on every run.

#include "drawings.h"
#include "imagefiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <array>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeAll(const QDir &out)
{
    bool ok = saveJpeg(drawSchematic(), out.filePath("schematic.jpg"));
    ok = saveJpeg(drawPlant(), out.filePath("plant.jpg")) && ok;
    ok = saveJpeg(drawSwirl(), out.filePath("swirl.jpg")) && ok;
    ok = writeFile(out.filePath("emblem.ico"), encodeIco8(drawEmblem(64))) && ok;
    for (int size : std::array{16, 32, 48, 64, 128, 256})
        ok = savePng(drawEmblem(size), out.filePath(QString("emblem-%1.png").arg(size))) && ok;
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // Text needs a platform for its fonts; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: spiral-draw-assets <outdir>\n";
        return 2;
    }
    const QDir out(args[1]);
    if (!out.mkpath(".")) {
        err << "cannot create " << args[1] << "\n";
        return 1;
    }
    if (!writeAll(out)) {
        err << "could not write every picture into " << args[1] << "\n";
        return 1;
    }
    return 0;
}
