// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The scheme window as it first appears and as "ДЫМОСОС" changes it: its
// settings, controls, fonts, tab order and default button, and what a grab of
// it shows: the plant drawing clipped by the window, the swirl picture in its
// box, the route lines' colours and widths, and the buttons' faces.
#include "app/program.h"
#include "runtime/host.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

class RecordingHost : public rt::Host {
public:
    void end(int status) override { ended = status; }
    void message(QWidget *, Icon, const QString &, const QString &) override { ++messages; }
    std::optional<int> ended;
    int messages = 0;
};

// A box in twips as laid out in pixels, 15 twips to the pixel.
QRect pixels(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

constexpr int Border = 2; // the picture boxes' sunken border, pixels

const QRect Command1Box = pixels(10560, 3720, 2535, 615);
const QRect Command2Box = pixels(10560, 4560, 2535, 615);
const QRect Picture1Box = pixels(840, 120, 13455, 10455);
const QRect Picture2Box = pixels(8040, 0, 3855, 3015); // inside Picture1's inner area
// Where Picture1's inner area, and so the plant drawing, begins in the window.
const QPoint DrawingOrigin = Picture1Box.topLeft() + QPoint(Border, Border);
const QPoint SwirlOrigin = DrawingOrigin + Picture2Box.topLeft() + QPoint(Border, Border);

const QColor White(255, 255, 255);
const QColor PureRed(255, 0, 0);
const QColor PureGreen(0, 255, 0);

// A point of a route line, a fraction t of the way from its first end, in the window.
QPointF along(QPointF from, QPointF to, double t)
{
    return QPointF(DrawingOrigin) + from + (to - from) * t;
}
const QPointF RedFrom(10680 / 15.0, 5040 / 15.0), RedTo(7200 / 15.0, 9240 / 15.0);
const QPointF GreenFrom(10440 / 15.0, 4920 / 15.0), GreenTo(4680 / 15.0, 6360 / 15.0);

// How many pixels of exactly this colour lie on the row through p, within 10 pixels.
int acrossRow(const QImage &image, QPointF p, QColor colour)
{
    int n = 0;
    const int y = int(std::lround(p.y()));
    for (int x = int(p.x()) - 10; x <= int(p.x()) + 10; ++x)
        n += image.pixelColor(x, y) == colour;
    return n;
}

// The same on the column through p.
int acrossColumn(const QImage &image, QPointF p, QColor colour)
{
    int n = 0;
    const int x = int(std::lround(p.x()));
    for (int y = int(p.y()) - 10; y <= int(p.y()) + 10; ++y)
        n += image.pixelColor(x, y) == colour;
    return n;
}

// The box of pixels in `area` whose colour is close to `colour`.
QRect pixelsNear(const QImage &image, const QRect &area, QColor colour, int tolerance)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <=
                tolerance)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// Neither black, grey nor white: drawn in some colour, pale or strong.
bool coloured(QColor c)
{
    return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) >= 30;
}

} // namespace

class SchemeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowSettings();
    void windowedControls_data();
    void windowedControls();
    void buttonFonts();
    void routeLinesDesign();
    void tabOrder();
    void enterClicksDefaultButton_data();
    void enterClicksDefaultButton();

    void drawingClippedByWindow();
    void marginsShowBackground();
    void swirlInPicture2();
    void routeLinesBeforeAndAfterHighlight();
    void buttonColours();
    void buttonFaceEmblemLeftOfCaption_data();
    void buttonFaceEmblemLeftOfCaption();
    void routeLinesEndOnExhausterAndCleaning();

private:
    forms::scheme::Form2 &scheme() { return *m_program->existingForm2(); }
    QImage shot() { return scheme().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

    RecordingHost m_host;
    rt::SimulatedClock m_clock;
    std::unique_ptr<app::Program> m_program;
};

void SchemeWindowTest::initTestCase() { app::configureApplication(); }

// Every test starts from a fresh program whose scheme window has just been opened.
void SchemeWindowTest::init()
{
    m_host = {};
    rt::setHost(&m_host);
    m_program = std::make_unique<app::Program>(m_clock);
    m_program->start();
    click(m_program->form1().Command4->widget());
    QVERIFY(m_program->existingForm2());
    QVERIFY(QTest::qWaitForWindowExposed(&scheme()));
    QVERIFY(QTest::qWaitForWindowActive(&scheme()));
}

void SchemeWindowTest::cleanup()
{
    QVERIFY(!m_host.ended);
    QCOMPARE(m_host.messages, 0);
    m_program.reset();
}

void SchemeWindowTest::windowSettings()
{
    auto &f = scheme();
    QCOMPARE(f.windowTitle(), QStringLiteral("Основная схема"));
    QCOMPARE(f.size(), QSize(875, 696));
    // A fixed frame: no resizing, no maximize or minimize button, a close button.
    QCOMPARE(f.minimumSize(), QSize(875, 696));
    QCOMPARE(f.maximumSize(), QSize(875, 696));
    QVERIFY(!f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(f.windowFlags().testFlag(Qt::WindowTitleHint));
    QVERIFY(f.parentWidget() == nullptr); // no owner window
    QVERIFY(!f.isModal());
    QVERIFY(!f.windowIcon().isNull());
    QCOMPARE(f.windowIcon().availableSizes(), QList<QSize>{QSize(64, 64)});
    QCOMPARE(f.windowIcon().pixmap(64).toImage(), m_program->form1().windowIcon().pixmap(64).toImage());
}

void SchemeWindowTest::windowedControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container"); // empty: the window
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Command2") << "Command2" << QString() << Command2Box << "ДЫМОСОС";
    QTest::newRow("Command1") << "Command1" << QString() << Command1Box << "Закрыть";
    QTest::newRow("Picture1") << "Picture1" << QString() << Picture1Box << QString();
    QTest::newRow("Picture2") << "Picture2" << "Picture1" << Picture2Box << QString();
}

void SchemeWindowTest::windowedControls()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, box);
    QFETCH(QString, caption);

    auto *widget = scheme().findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), box);
    QVERIFY(widget->isVisible());
    QVERIFY(widget->isEnabled());
    if (container.isEmpty()) {
        QCOMPARE(widget->parentWidget(), &scheme());
    } else {
        // Placed in the inner area of its picture box, inside the 2-pixel border.
        auto *box = scheme().findChild<QFrame *>(container);
        QVERIFY(box);
        QCOMPARE(widget->parentWidget()->parentWidget(), box);
        QCOMPARE(widget->parentWidget()->geometry(), box->rect().adjusted(Border, Border, -Border, -Border));
    }
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->icon().availableSizes(), QList<QSize>{QSize(64, 64)});
    } else {
        auto *frame = qobject_cast<QFrame *>(widget);
        QVERIFY(frame);
        QCOMPARE(frame->frameShadow(), QFrame::Sunken);
        QCOMPARE(frame->contentsRect(), frame->rect().adjusted(Border, Border, -Border, -Border));
    }
}

// "Times New Roman" 14.25 pt bold asked for, Liberation Serif shown, with Cyrillic.
void SchemeWindowTest::buttonFonts()
{
    for (auto *button : {scheme().Command1->widget(), scheme().Command2->widget()}) {
        const QFont font = button->font();
        QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(font.pointSizeF(), 14.25);
        QVERIFY(font.bold());
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        const QFontInfo shown(font);
        QCOMPARE(shown.family(), QStringLiteral("Liberation Serif"));
        QVERIFY(shown.bold());
        QVERIFY(QFontDatabase::writingSystems(shown.family()).contains(QFontDatabase::Cyrillic));
        const QFontMetrics metrics(font);
        for (QChar c : button->text())
            QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for %1").arg(c)));
    }
}

void SchemeWindowTest::routeLinesDesign()
{
    const auto red = scheme().Line1->state();
    QCOMPARE(QRectF(QPointF(red.x1, red.y1), QPointF(red.x2, red.y2)), QRectF(QPointF(10680, 5040), QPointF(7200, 9240)));
    QCOMPARE(red.borderWidth, 4);
    const auto green = scheme().Line2->state();
    QCOMPARE(QRectF(QPointF(green.x1, green.y1), QPointF(green.x2, green.y2)),
             QRectF(QPointF(10440, 4920), QPointF(4680, 6360)));
    QCOMPARE(green.borderWidth, 4);
    QVERIFY(red.visible && green.visible);
}

// Tab runs Picture1, Command1, Command2, Picture2 and round again; Picture1 has
// the focus when the window first appears.
void SchemeWindowTest::tabOrder()
{
    const QStringList expected{"Picture1", "Command1", "Command2", "Picture2", "Picture1"};
    QStringList seen{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    QCOMPARE(seen, expected);
}

void SchemeWindowTest::enterClicksDefaultButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<bool>("left"); // back in the main window

    QTest::newRow("Picture1, Return") << "Picture1" << int(Qt::Key_Return) << true << false;
    QTest::newRow("Picture2, keypad Enter") << "Picture2" << int(Qt::Key_Enter) << true << false;
    QTest::newRow("ДЫМОСОС, Return") << "Command2" << int(Qt::Key_Return) << true << false;
    QTest::newRow("Закрыть, Return: clicks Закрыть") << "Command1" << int(Qt::Key_Return) << false << true;
    QTest::newRow("Picture1, Escape: nothing") << "Picture1" << int(Qt::Key_Escape) << false << false;
}

void SchemeWindowTest::enterClicksDefaultButton()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, highlighted);
    QFETCH(bool, left);

    auto *target = scheme().findChild<QWidget *>(focus);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(scheme().Command2->backColor() == 0x00FF00, highlighted);
    QCOMPARE(scheme().Line1->borderWidth(), highlighted ? 1 : 4);
    QCOMPARE(scheme().isVisible(), !left);
    QCOMPARE(m_program->form1().isVisible(), left);
}

// The drawing starts inside Picture1's border, reaches the window's right edge
// and loses its bottom 11 rows below the window.
void SchemeWindowTest::drawingClippedByWindow()
{
    const QImage plant(QStringLiteral(":/assets/plant.jpg"));
    QCOMPARE(plant.size(), QSize(817, 697));
    const QImage image = shot();
    QCOMPARE(DrawingOrigin.x() + plant.width(), image.width());
    QCOMPARE(DrawingOrigin.y() + plant.height() - 11, image.height());
    const QImage expected = plant.convertToFormat(QImage::Format_RGB32);
    // The last row on screen is the drawing's row 685; no line or box covers it.
    for (int x = 0; x < plant.width(); ++x)
        QCOMPARE(image.pixel(DrawingOrigin.x() + x, image.height() - 1), expected.pixel(x, 685));
    // The right-most column on screen is the drawing's last, below the buttons.
    for (int y = Command2Box.bottom() + 2; y < image.height(); ++y)
        QCOMPARE(image.pixel(image.width() - 1, y), expected.pixel(plant.width() - 1, y - DrawingOrigin.y()));
    // And the top-left corner of the drawing sits at the inner corner of Picture1.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            QCOMPARE(image.pixel(DrawingOrigin + QPoint(x, y)), expected.pixel(x, y));
}

// White shows in the margins left of and above Picture1; the sunken border is dark
// on its top and left.
void SchemeWindowTest::marginsShowBackground()
{
    const QImage image = shot();
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < Picture1Box.left(); ++x)
            QCOMPARE(image.pixelColor(x, y), White);
    for (int x = 0; x < image.width(); x += 5)
        for (int y = 0; y < Picture1Box.top(); ++y)
            QCOMPARE(image.pixelColor(x, y), White);
    const QColor border = image.pixelColor(Picture1Box.left(), 300);
    QVERIFY2(border.value() < 200, qPrintable(border.name()));
}

// The swirl, unscaled at the inner corner of Picture2, its bottom rows cut off
// by the box and a strip of the box's background on its right.
void SchemeWindowTest::swirlInPicture2()
{
    const QImage swirl = QImage(QStringLiteral(":/assets/swirl.jpg")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(swirl.size(), QSize(250, 201));
    const QImage image = shot();
    const QSize inner = Picture2Box.size() - QSize(2 * Border, 2 * Border);
    QVERIFY(inner.height() < swirl.height() && inner.width() > swirl.width());
    for (int y = 0; y < inner.height(); ++y)
        for (int x = 0; x < swirl.width(); ++x)
            QCOMPARE(image.pixel(SwirlOrigin + QPoint(x, y)), swirl.pixel(x, y));
    const QColor strip = QApplication::palette().color(QPalette::Button);
    for (int y = 0; y < inner.height(); y += 3)
        for (int x = swirl.width(); x < inner.width(); ++x)
            QCOMPARE(image.pixelColor(SwirlOrigin + QPoint(x, y)), strip);
    // The row just below the inner area is the box's border, not the picture.
    QVERIFY(image.pixel(SwirlOrigin + QPoint(100, inner.height() + 1)) != swirl.pixel(100, inner.height() + 1));
}

// Both lines 4 pixels wide at first; "ДЫМОСОС" thins the red one to 1 pixel and
// keeps the green one; "Закрыть" and "Основная схема" bring the window back with
// the red line still thin and the green one gone.
void SchemeWindowTest::routeLinesBeforeAndAfterHighlight()
{
    // The red line falls steeply: measured along a row it spans width / sin.
    const QPointF red = along(RedFrom, RedTo, 0.3);
    const double redSin = std::abs(RedTo.y() - RedFrom.y()) / std::hypot(RedTo.x() - RedFrom.x(), RedTo.y() - RedFrom.y());
    // The green line is shallow: measured along a column it spans width / cos.
    const QPointF green = along(GreenFrom, GreenTo, 0.5);
    const double greenCos =
        std::abs(GreenTo.x() - GreenFrom.x()) / std::hypot(GreenTo.x() - GreenFrom.x(), GreenTo.y() - GreenFrom.y());

    auto expectWidths = [&](const QImage &image, int redWidth, int greenWidth) {
        const int r = acrossRow(image, red, PureRed);
        QVERIFY2(std::abs(r - redWidth / redSin) <= 1.0, qPrintable(QStringLiteral("red spans %1").arg(r)));
        const int g = acrossColumn(image, green, PureGreen);
        QVERIFY2(std::abs(g - greenWidth / greenCos) <= 1.0, qPrintable(QStringLiteral("green spans %1").arg(g)));
    };

    expectWidths(shot(), 4, 4);
    click(scheme().Command2->widget());
    expectWidths(shot(), 1, 4);
    click(scheme().Command1->widget());
    click(m_program->form1().Command4->widget());
    QVERIFY(QTest::qWaitForWindowExposed(&scheme()));
    const QImage reset = shot();
    QCOMPARE(acrossColumn(reset, green, PureGreen), 0);
    expectWidths(reset, 1, 0);
}

// Both buttons red at first; "ДЫМОСОС" turns green, "Закрыть" stays red.
void SchemeWindowTest::buttonColours()
{
    auto faceColours = [&](const QImage &image, const QRect &box) {
        // Inside the 2-pixel border, clear of the emblem and the caption.
        return QList<QColor>{image.pixelColor(box.left() + 3, box.center().y()),
                             image.pixelColor(box.right() - 3, box.center().y()),
                             image.pixelColor(box.center().x(), box.top() + 3)};
    };
    const QList<QColor> red{PureRed, PureRed, PureRed}, green{PureGreen, PureGreen, PureGreen};
    QImage image = shot();
    QCOMPARE(faceColours(image, Command1Box), red);
    QCOMPARE(faceColours(image, Command2Box), red);
    click(scheme().Command2->widget());
    image = shot();
    QCOMPARE(faceColours(image, Command1Box), red);
    QCOMPARE(faceColours(image, Command2Box), green);
}

void SchemeWindowTest::buttonFaceEmblemLeftOfCaption_data()
{
    QTest::addColumn<QRect>("box");
    QTest::newRow("Закрыть") << Command1Box;
    QTest::newRow("ДЫМОСОС") << Command2Box;
}

// The emblem, scaled to fit the face, stands at its left; the black caption lies
// wholly to its right, inside the face.
void SchemeWindowTest::buttonFaceEmblemLeftOfCaption()
{
    QFETCH(QRect, box);
    const QImage image = shot();
    const QRect face = box.adjusted(Border, Border, -Border, -Border);
    // The emblem is a blue disc.
    const QRect emblem = pixelsNear(image, face, QColor(0x20, 0x60, 0xd0), 160);
    const QRect caption = pixelsNear(image, face, QColor(0, 0, 0), 60);
    QVERIFY(!emblem.isEmpty() && !caption.isEmpty());
    QVERIFY2(emblem.height() >= 24 && emblem.height() <= face.height(), qPrintable(QString::number(emblem.height())));
    QVERIFY2(emblem.right() < caption.left(), qPrintable(QStringLiteral("emblem %1, caption %2")
                                                           .arg(emblem.right())
                                                           .arg(caption.left())));
    QVERIFY(emblem.left() - face.left() < 12);
    QVERIFY(face.contains(caption));
}

// The assets themselves: where the red line ends, the drawing shows the
// exhauster in colour; where the green one ends, the blue-green foot of the gas
// cleaning.
void SchemeWindowTest::routeLinesEndOnExhausterAndCleaning()
{
    const QImage plant(QStringLiteral(":/assets/plant.jpg"));
    auto colouredAround = [&](QPoint centre, int radius) {
        int inColour = 0, all = 0;
        for (int y = -radius; y <= radius; ++y)
            for (int x = -radius; x <= radius; ++x, ++all)
                inColour += coloured(plant.pixelColor(centre + QPoint(x, y)));
        return double(inColour) / all;
    };
    QVERIFY(colouredAround(RedTo.toPoint(), 6) > 0.6);
    QVERIFY(colouredAround(GreenTo.toPoint(), 3) > 0.6);
}

QTEST_MAIN(SchemeWindowTest)
#include "tst_scheme_window.moc"
