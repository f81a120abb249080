// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The main window on a screen of device pixel ratio 2: the drawing is made at
// the device resolution, so its lines stay one device pixel wide with no blurred
// edge, and the schematic is doubled pixel for pixel rather than smoothed.

#include "app/program.h"
#include "runtime/clock.h"
#include "runtime/host.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

class RecordingHost : public rt::Host {
public:
    void end(int) override {}
    void message(QWidget *, Icon, const QString &, const QString &) override {}
};

constexpr int Ratio = 2;
constexpr double TwipsPerPixel = 15;
const QRgb White = qRgb(255, 255, 255);
const QRgb StartRadiusRed = qRgb(255, 1, 1);

// The profile disk as laid out: left 8640, top 240, 1995 twips across.
constexpr double DiskLeft = 8640, DiskTop = 240, DiskSize = 1995;

int deviceOf(double twips) { return int(twips / TwipsPerPixel * Ratio); }

} // namespace

class HighDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startRadiusIsOneDevicePixelWide();
    void schematicIsDoubledNotSmoothed();

private:
    RecordingHost m_host;
    rt::SimulatedClock m_clock;
    std::unique_ptr<app::Program> m_program;
    QImage m_shot; // the main window after a run of 20 steps, in device pixels
};

void HighDpi::initTestCase()
{
    rt::setHost(&m_host);
    m_program = std::make_unique<app::Program>(m_clock);
    m_program->start();
    QWidget &main = m_program->form1();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCOMPARE(main.devicePixelRatioF(), qreal(Ratio));

    main.findChild<QLineEdit *>("Text1")->setText("20");
    QVERIFY(m_program->form1().clickControl("Command1"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_program->form1().runInProgress(), 10000);

    m_shot = main.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(m_shot.size(), main.size() * Ratio);
}

void HighDpi::cleanupTestCase()
{
    m_program.reset();
    rt::setHost(nullptr);
}

// The red start radius runs straight up from the disk centre. Along its middle
// (clear of the disk outline, the edge traces and the rings of later steps that
// meet its ends) each device row holds it in one column, and its neighbours
// are the untouched white background: no second column, no faded shade.
void HighDpi::startRadiusIsOneDevicePixelWide()
{
    const int centreColumn = deviceOf(DiskLeft + DiskSize / 2);
    const int top = deviceOf(DiskTop), centreRow = deviceOf(DiskTop + DiskSize / 2);
    const int firstRow = top + (centreRow - top) / 4, lastRow = top + (centreRow - top) / 2;
    constexpr int Margin = 6;

    int column = -1;
    for (int y = firstRow; y <= lastRow; ++y) {
        for (int x = centreColumn - Margin; x <= centreColumn + Margin; ++x) {
            const QRgb pixel = m_shot.pixel(x, y);
            if (pixel == White)
                continue;
            QVERIFY2(pixel == StartRadiusRed, qPrintable(QStringLiteral("(%1, %2) is %3, neither the radius nor white")
                                                             .arg(x).arg(y).arg(QColor(pixel).name())));
            if (column < 0)
                column = x;
            QVERIFY2(x == column, qPrintable(QStringLiteral("row %1: red at %2 and at %3").arg(y).arg(column).arg(x)));
        }
        QVERIFY2(column >= 0, qPrintable(QStringLiteral("row %1: the radius is missing").arg(y)));
    }
    QVERIFY(std::abs(column - centreColumn) <= 1);
}

// The schematic has no picture at twice its size: drawn without smoothing, each
// of its pixels becomes a 2 by 2 block of one colour.
void HighDpi::schematicIsDoubledNotSmoothed()
{
    // The schematic is 393 by 285 pixels; the buttons cover its lower-left corner from row 248.
    const QRect picture(0, 0, 393 * Ratio, 248 * Ratio);
    int blended = 0;
    for (int y = picture.top(); y < picture.bottom(); y += Ratio)
        for (int x = picture.left(); x < picture.right(); x += Ratio) {
            const QRgb corner = m_shot.pixel(x, y);
            if (m_shot.pixel(x + 1, y) != corner || m_shot.pixel(x, y + 1) != corner ||
                m_shot.pixel(x + 1, y + 1) != corner)
                ++blended;
        }
    QCOMPARE(blended, 0);
}

int main(int argc, char *argv[])
{
    // Before the application exists: the whole program sees a screen of ratio 2.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Ratio));
    QApplication application(argc, argv);
    app::configureApplication();
    HighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
