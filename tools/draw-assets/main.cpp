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

// The device pixel ratios above 1 that the pictures are also drawn for, as
// name@2x.jpg and so on beside name.jpg: the file names Qt's QIcon looks for.
constexpr std::array HighResolutionScales{2, 3};

QString scaledName(const QString &base, const QString &suffix, int scale)
{
    return scale == 1 ? base + suffix : QString("%1@%2x%3").arg(base).arg(scale).arg(suffix);
}

bool writeAll(const QDir &out)
{
    bool ok = true;
    for (int scale : std::array{1, 2, 3}) {
        ok = saveJpeg(drawSchematic(scale), out.filePath(scaledName("schematic", ".jpg", scale))) && ok;
        ok = saveJpeg(drawPlant(scale), out.filePath(scaledName("plant", ".jpg", scale))) && ok;
        ok = saveJpeg(drawSwirl(scale), out.filePath(scaledName("swirl", ".jpg", scale))) && ok;
    }
    ok = writeFile(out.filePath("emblem.ico"), encodeIco8(drawEmblem(64))) && ok;
    for (int scale : HighResolutionScales)
        ok = writeFile(out.filePath(scaledName("emblem", ".ico", scale)), encodeIco32(drawEmblem(64 * scale))) && ok;
    for (int size : std::array{16, 32, 48, 64, 128, 192, 256, 512})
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
