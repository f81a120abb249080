// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Every picture the program embeds comes at 1x, 2x and 3x (name.jpg,
// name@2x.jpg, name@3x.jpg; the emblem's .ico likewise), each exactly twice or
// three times the 1x size, and each embedded file holds the same bytes as the
// file of that name in assets/: a picture drawn but left out of the build would
// silently fall back to 1x on screens of a higher ratio.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

class Assets : public QObject {
    Q_OBJECT

private slots:
    void everyPictureAtEveryScale();
    void embeddedAsCommitted();
};

void Assets::everyPictureAtEveryScale()
{
    const QDir embedded(QStringLiteral(":/assets"));
    const QStringList files = embedded.entryList(QDir::Files, QDir::Name);
    const QRegularExpression scaled(QStringLiteral("^(.+)@([0-9])x\\.([a-z]+)$"));
    int pictures = 0;
    for (const QString &file : files) {
        if (const auto match = scaled.match(file); match.hasMatch()) {
            const QString base = match.captured(1) + u'.' + match.captured(3);
            QVERIFY2(files.contains(base), qPrintable(file + QStringLiteral(" has no 1x picture")));
            continue;
        }
        ++pictures;
        const QSize one = QImageReader(embedded.filePath(file)).size();
        QVERIFY2(one.isValid(), qPrintable(file));
        const qsizetype dot = file.lastIndexOf(u'.');
        for (int scale : {2, 3}) {
            const QString name = QStringLiteral("%1@%2x%3").arg(file.left(dot)).arg(scale).arg(file.mid(dot));
            QVERIFY2(files.contains(name), qPrintable(name + QStringLiteral(" is missing from the build")));
            QImageReader reader(embedded.filePath(name));
            QCOMPARE(reader.size(), one * scale);
            QVERIFY2(!reader.read().isNull(), qPrintable(name + QStringLiteral(": ") + reader.errorString()));
        }
    }
    // The schematic, the plant layout, the swirl and the emblem.
    QCOMPARE(pictures, 4);
}

void Assets::embeddedAsCommitted()
{
    const QDir source(QStringLiteral(ASSETS_DIR));
    const QStringList committed = source.entryList({"*.jpg", "*.ico"}, QDir::Files, QDir::Name);
    QCOMPARE(QDir(QStringLiteral(":/assets")).entryList(QDir::Files, QDir::Name), committed);
    for (const QString &file : committed) {
        QFile a(source.filePath(file)), b(QStringLiteral(":/assets/") + file);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY2(a.readAll() == b.readAll(), qPrintable(file));
    }
}

QTEST_GUILESS_MAIN(Assets)
#include "tst_assets.moc"
