// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Both windows on a screen of a higher device pixel ratio (QT_SCALE_FACTOR, set
// by CTest: 1.5, 2 and 3). The pictures come from the artwork drawn at twice or
// three times their size, reduced to the device pixels they cover, and keep
// their logical size and position; the window's own drawing stays one device
// pixel wide; every control sits, to the device pixel, where the layout puts it;
// the window's emblem carries the finer image too.

#include "app/program.h"
#include "forms/main/form1_layout.h"
#include "forms/scheme/form2_layout.h"
#include "runtime/clock.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/host.h"
#include "runtime/picture.h"
#include "runtime/twips.h"

#include <QApplication>
#include <QFrame>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <cmath>
#include <memory>
#include <optional>
#include <span>

namespace {

class RecordingHost : public rt::Host {
public:
    void end(int) override {}
    void message(QWidget *, Icon, const QString &, const QString &) override {}
};

// The ratio the test runs at: QT_SCALE_FACTOR as CTest sets it, else 2.
double testRatio()
{
    bool ok = false;
    const double ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? ratio : 2.0;
}
const double Ratio = testRatio();

const QRgb White = qRgb(255, 255, 255);
const QRgb StartRadiusRed = qRgb(255, 1, 1);

// The profile disk as laid out: left 8640, top 240, 1995 twips across.
constexpr double DiskLeft = 8640, DiskTop = 240, DiskSize = 1995;

int deviceOf(double twips) { return int(twips / rt::TwipsPerPixel * Ratio); }

// The artwork a picture should show at the test's ratio, in device pixels: the
// @2x or @3x file, reduced to the device size when the ratio lies between.
QImage expectedArtwork(const QString &name)
{
    const QSize logical = QImageReader(QStringLiteral(":/assets/%1.jpg").arg(name)).size();
    const int drawnFor = qCeil(Ratio - 1e-3);
    QImage art(QStringLiteral(":/assets/%1@%2x.jpg").arg(name).arg(drawnFor));
    const QSize device(qCeil(logical.width() * Ratio - 1e-3), qCeil(logical.height() * Ratio - 1e-3));
    if (art.size() != device)
        art = art.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return art.convertToFormat(QImage::Format_RGB32);
}

// The 1x artwork enlarged to the same device size pixel for pixel: what the
// window showed before, and would show again if the finer artwork were lost.
QImage enlargedOneX(const QString &name, QSize device)
{
    return QImage(QStringLiteral(":/assets/%1.jpg").arg(name))
        .scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Mean absolute difference per colour channel over `area` (device pixels of
// `shot`), against `reference` whose origin lies at `origin` in the shot.
double meanDifference(const QImage &shot, const QImage &reference, QPoint origin, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb a = shot.pixel(x, y), b = reference.pixel(x - origin.x(), y - origin.y());
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    return sum / (3.0 * area.width() * area.height());
}

// The picture area of `shot`, which shows the picture `name` from its top-left at
// `origin` (device pixels), within `logicalArea` (logical pixels from the picture's
// top-left) that nothing covers: it must be the finer artwork, not the 1x one enlarged.
void checkPicture(const QImage &shot, QPoint origin, const QString &name, const QRectF &logicalArea)
{
    const QImage expected = expectedArtwork(name);
    const QImage coarse = enlargedOneX(name, expected.size());
    const QRect area = QRectF(logicalArea.topLeft() * Ratio, logicalArea.size() * Ratio).toAlignedRect().translated(origin) &
                       QRect(origin, expected.size()).adjusted(0, 0, -1, -1);
    const double fromFine = meanDifference(shot, expected, origin, area);
    const double fromCoarse = meanDifference(shot, coarse, origin, area);
    qInfo("%s at %g: differs from the fine artwork by %.3f, from the 1x one enlarged by %.3f", qPrintable(name), Ratio,
          fromFine, fromCoarse);
    // Drawn from the finer artwork at the right place: the same pixels but for
    // rounding; shifted by one device pixel, or enlarged from 1x, they differ far more.
    QVERIFY2(fromFine < 0.05, qPrintable(QString::number(fromFine)));
    QVERIFY2(fromCoarse > 1.0, qPrintable(QString::number(fromCoarse)));

    // Not pixel-doubled: at a whole ratio, the device pixels of one logical
    // pixel of the 1x picture are not all alike.
    const int whole = qRound(Ratio);
    if (qAbs(Ratio - whole) < 1e-6) {
        int blocks = 0, uniform = 0;
        for (int y = area.top(); y + whole <= area.bottom() + 1; y += whole)
            for (int x = area.left(); x + whole <= area.right() + 1; x += whole) {
                ++blocks;
                bool same = true;
                for (int dy = 0; dy < whole && same; ++dy)
                    for (int dx = 0; dx < whole && same; ++dx)
                        same = shot.pixel(x + dx, y + dy) == shot.pixel(x, y);
                uniform += same;
            }
        QVERIFY2(uniform < blocks * 0.9, qPrintable(QStringLiteral("%1 of %2 blocks uniform").arg(uniform).arg(blocks)));
    }
}

QRect logicalBox(const rt::ControlSpec &design)
{
    return QRect(rt::toWholePixels(design.left), rt::toWholePixels(design.top), rt::toWholePixels(design.width),
                 rt::toWholePixels(design.height));
}

// Where a control's flat face of one colour begins and ends on the device row
// `row` of `shot` (or the column, if `vertical`), searched a few device pixels
// either side of where it should.
void checkFaceEdges(const QImage &shot, const QString &what, int line, int expectedFirst, int expectedLast, QRgb face,
                    bool vertical = false)
{
    const auto at = [&](int i) -> std::optional<QRgb> {
        const QPoint p = vertical ? QPoint(line, i) : QPoint(i, line);
        return shot.valid(p) ? std::optional(shot.pixel(p)) : std::nullopt;
    };
    const int reach = qCeil(4 * Ratio);
    int first = -1, last = -1;
    for (int i = expectedFirst - reach; i <= expectedFirst + reach; ++i)
        if (first < 0 && at(i) == face)
            first = i;
    for (int i = expectedLast + reach; i >= expectedLast - reach; --i)
        if (last < 0 && at(i) == face)
            last = i;
    QVERIFY2(std::abs(first - expectedFirst) <= 1 && std::abs(last - expectedLast) <= 1,
             qPrintable(QStringLiteral("%1: face from %2 to %3 on device %4 %5, expected %6 to %7")
                            .arg(what)
                            .arg(first)
                            .arg(last)
                            .arg(vertical ? "column" : "row")
                            .arg(line)
                            .arg(expectedFirst)
                            .arg(expectedLast)));
}

int deviceEdge(double logical) { return qCeil(logical * Ratio - 1e-3); }

// Every windowed control at its place in logical pixels, and the face of every
// button and text box at that place in device pixels: the face begins inside
// the 2-pixel border at the left and the top; it ends inside the border of a
// text box (grey all round) and at the outer edge of a button (whose raised
// border is light at the top and left and of the face's own colour at the
// right and bottom).
void checkControls(rt::Form &window, std::span<const rt::ControlSpec> table, const QImage &shot)
{
    for (const rt::ControlSpec &design : table) {
        const QString name = QString::fromLatin1(design.name);
        if (design.kind != rt::ControlSpec::Kind::Button && design.kind != rt::ControlSpec::Kind::TextBox &&
            design.kind != rt::ControlSpec::Kind::PictureBox)
            continue;
        auto *widget = window.findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), logicalBox(design));
        if (design.kind == rt::ControlSpec::Kind::PictureBox)
            continue; // its picture's place is checked to the device pixel with the picture
        const QRect box(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        const auto *button = window.control<rt::CommandButton>(design.name);
        const int end = button ? 0 : 2;
        const QRgb face = rt::toQColor(button ? button->backColor() : design.backColor.value_or(0xFFFFFF)).rgb();
        // Just inside the top border, clear of the caption and of any emblem.
        checkFaceEdges(shot, name, qFloor((box.top() + 3.5) * Ratio), deviceEdge(box.left() + 2),
                       deviceEdge(box.left() + box.width() - end) - 1, face);
        // Just inside the left border, clear of the caption and of any emblem.
        checkFaceEdges(shot, name, qFloor((box.left() + 3.5) * Ratio), deviceEdge(box.top() + 2),
                       deviceEdge(box.top() + box.height() - end) - 1, face, true);
    }
}

} // namespace

class HighDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startRadiusIsOneDevicePixelWide();
    void schematicFromFineArtwork();
    void mainWindowControlsInPlace();
    void emblemHasFineImage();
    void schemePicturesFromFineArtwork();
    void schemeControlsInPlace();
    void missingFineArtworkFallsBackToOneX();

private:
    RecordingHost m_host;
    rt::SimulatedClock m_clock;
    std::unique_ptr<app::Program> m_program;
    QImage m_shot;   // the main window after a run of 20 steps, in device pixels
    QImage m_scheme; // the scheme window as it first appears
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
    const int margin = qCeil(3 * Ratio);

    int column = -1;
    for (int y = firstRow; y <= lastRow; ++y) {
        for (int x = centreColumn - margin; x <= centreColumn + margin; ++x) {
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

// The schematic, 393 by 285 logical pixels at the window's top-left; the label
// covers it from column 392, the buttons from row 248.
void HighDpi::schematicFromFineArtwork()
{
    checkPicture(m_shot, QPoint(0, 0), QStringLiteral("schematic"), QRectF(0, 0, 392, 248));
}

void HighDpi::mainWindowControlsInPlace()
{
    checkControls(m_program->form1(), forms::main::Form1Controls, m_shot);
    // The label "Указать угол поворота" has no window: its face is painted at its place.
    checkFaceEdges(m_shot, "Label1", qFloor(1.5 * Ratio), deviceEdge(392), deviceEdge(392 + 177) - 1,
                   qRgb(0x80, 0xFF, 0x80));
}

// The title bar's and the taskbar's emblem: beside the 64 x 64 image, the one
// drawn for the ratio (128 x 128 up to 2, 192 x 192 above).
void HighDpi::emblemHasFineImage()
{
    const int fine = Ratio <= 2 ? 128 : 192;
    QTRY_VERIFY(!m_program->form1().windowIcon().isNull());
    const QList<QSize> sizes = m_program->form1().windowIcon().availableSizes();
    QVERIFY2(sizes.contains(QSize(64, 64)) && sizes.contains(QSize(fine, fine)),
             qPrintable(QDebug::toString(sizes)));
}

void HighDpi::schemePicturesFromFineArtwork()
{
    QVERIFY(m_program->form1().clickControl("Command4"));
    QWidget &scheme = m_program->form2();
    QVERIFY(QTest::qWaitForWindowExposed(&scheme));
    QCOMPARE(scheme.devicePixelRatioF(), qreal(Ratio));
    m_scheme = scheme.grab().toImage().convertToFormat(QImage::Format_RGB32);

    auto origin = [&](const char *box) {
        const QWidget *client =
            scheme.findChild<QFrame *>(box)->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).value(0);
        const QPoint logical = client->mapTo(&scheme, QPoint(0, 0));
        return QPoint(qCeil(logical.x() * Ratio - 1e-3), qCeil(logical.y() * Ratio - 1e-3));
    };
    // The plant drawing: clear of the swirl's box (from column 536) and the route
    // lines (from column 312 below row 320); the swirl: its whole box.
    checkPicture(m_scheme, origin("Picture1"), QStringLiteral("plant"), QRectF(0, 0, 530, 320));
    checkPicture(m_scheme, origin("Picture2"), QStringLiteral("swirl"), QRectF(0, 0, 250, 197));
}

void HighDpi::schemeControlsInPlace()
{
    QVERIFY(!m_scheme.isNull());
    checkControls(m_program->form2(), forms::scheme::Form2Controls, m_scheme);
}

// A picture without its @2x and @3x files is drawn from the 1x one, enlarged:
// at a whole ratio each of its pixels becomes a block of one colour.
void HighDpi::missingFineArtworkFallsBackToOneX()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage lone(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < lone.height(); ++y)
        for (int x = 0; x < lone.width(); ++x)
            lone.setPixel(x, y, qRgb(x * 6, y * 8, (x + y) % 2 ? 255 : 0));
    const QString path = dir.filePath(QStringLiteral("lone.png"));
    QVERIFY(lone.save(path));

    const rt::Picture picture(path);
    QCOMPARE(picture.size(), lone.size());
    const QPixmap pixmap = picture.pixmap(Ratio);
    QCOMPARE(pixmap.devicePixelRatio(), 1.0);
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_RGB32), lone);

    QImage target(lone.size() * Ratio, QImage::Format_RGB32);
    target.setDevicePixelRatio(Ratio);
    target.fill(Qt::white);
    QPainter painter(&target);
    picture.drawPart(painter, QRect(QPoint(0, 0), lone.size()));
    painter.end();
    const int whole = qRound(Ratio);
    if (qAbs(Ratio - whole) < 1e-6)
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                QCOMPARE(target.pixel(x, y), lone.pixel(x / whole, y / whole));
    else
        QVERIFY(target.pixel(target.width() - 1, target.height() - 1) != qRgb(255, 255, 255));
}

int main(int argc, char *argv[])
{
    // Before the application exists: the whole program sees a screen of this ratio.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Ratio));
    QApplication application(argc, argv);
    app::configureApplication();
    HighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
