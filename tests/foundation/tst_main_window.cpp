// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The main window as it first appears: its settings, every control's box,
// caption, colours and font, the tab order, and what a grab of it shows.
#include "app/program.h"
#include "runtime/host.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// Colours are written as the design writes them, 0x00BBGGRR.
QColor fromBgr(quint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A box in twips as the window lays it out in pixels, 15 twips to the pixel.
QRect pixels(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// Builds the failure text for a pixel check, e.g. "pixel (11, 264) is #ffffff", so a failed
// QVERIFY2 shows the colour the grab actually held.
QString describe(QPoint p, QColor c)
{
    return QStringLiteral("pixel (%1, %2) is %3").arg(p.x()).arg(p.y()).arg(c.name());
}

// The box of the pixels inside `area` that clearly differ from `background`.
QRect inkBox(const QImage &image, const QRect &area, QColor background)
{
    // Starts as a null rectangle; uniting a null QRect with a 1x1 rectangle gives that rectangle,
    // so the box grows to the bounding box of all hits and stays null, with width 0, when nothing
    // differs.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The distance is the sum of the three channel differences, from 0 to 765.
            const int diff = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                             std::abs(c.blue() - background.blue());
            // Only clear ink counts: a pixel 60 away in each channel (180) is taken, one 40 away
            // in each (120) is not, so faint anti-aliased edges do not widen the box.
            if (diff > 150)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// Keeps what the program asks of its host instead of acting on it: an end request is stored and
// message boxes are only counted, so cleanupTestCase can check that nothing ended the program or
// reported anything.
class RecordingHost : public rt::Host {
public:
    void end(int status) override { ended = status; }
    void message(QWidget *, Icon, const QString &, const QString &) override { ++messages; }
    // Empty until end() is called; then holds the status passed to it.
    std::optional<int> ended;
    int messages = 0;
};

const QColor White(255, 255, 255);
// fromBgr reads the red channel from the lowest byte, so 0x000000FF below gives QColor(255, 0, 0)
// and 0x00FF0000 gives pure blue.
const QColor LightGreen = fromBgr(0x0080FF80);
const QColor PaleGreen = fromBgr(0x00C0FFC0);
const QColor Red = fromBgr(0x000000FF);
const QColor LightOrange = fromBgr(0x00C0E0FF);
const QColor Blue = fromBgr(0x00FF0000);
const QColor DarkBlue = fromBgr(0x00C00000);

// Where the controls that lie over the schematic are, in pixels.
const QRect Command1Box = pixels(120, 3720, 1935, 495);
// 5880 / 15 = 392, so the label starts on column 392, the last column of the 393-pixel-wide
// schematic, and covers rows 0 to 16 (255 / 15 = 17 rows).
const QRect Label1Box = pixels(5880, 0, 2655, 255);
// (448, 16, 65, 33) in pixels: to the right of the schematic, so it is not excluded when the
// picture is compared.
const QRect Text1Box = pixels(6720, 240, 975, 495);
// Size of the 1x schematic.jpg; the window shows it at this size, not scaled.
const QSize SchematicSize(393, 285);

} // namespace

// All slots share one program started in initTestCase and one grab taken before any test runs;
// QTest runs the slots in declaration order, so slots that move the focus or resize the window put
// it back for those that follow.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowSettings();
    void windowedControls_data();
    void windowedControls();
    void shapes_data();
    void shapes();
    void line1AndLabel1();
    void tabOrder_data();
    void tabOrder();

    void schematicUnscaledAtTopLeft();
    void whiteOutsideSchematic_data();
    void whiteOutsideSchematic();
    void controlFaces_data();
    void controlFaces();
    void faceColourWithTabFocus_data();
    void faceColourWithTabFocus();
    void command1CoversSchematicCorner();
    void label1CaptionCentred();
    void text1Centred();
    void line1DashedBlue();
    void shape1DottedDarkBlueOutline();
    void growingWindowScalesNothing();

private:
    // Valid only between initTestCase and cleanupTestCase, while m_program holds the program.
    forms::main::Form1 &form() { return m_program->form1(); }

    // Declared before m_program, so the host and the clock are destroyed after the program that
    // uses them.
    RecordingHost m_host;
    rt::SimulatedClock m_clock;
    std::unique_ptr<app::Program> m_program;
    QImage m_shot; // the window as it first appears
};

// The host is installed before the program is built so that any end or message is recorded from
// the start; the window must be exposed and active before the grab, and the focus tests below rely
// on it being active.
void MainWindowTest::initTestCase()
{
    app::configureApplication();
    rt::setHost(&m_host);
    m_program = std::make_unique<app::Program>(m_clock);
    m_program->start();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    // Converted to RGB32 so every pixel comparison below is on opaque colours of one format.
    m_shot = form().grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(m_shot.size(), QSize(792, 471));
}

// Checks, over the whole run, that no test ended the program or raised a message, then destroys
// the program while the host and clock still exist.
void MainWindowTest::cleanupTestCase()
{
    QVERIFY(!m_host.ended);
    QCOMPARE(m_host.messages, 0);
    m_program.reset();
}

void MainWindowTest::windowSettings()
{
    auto &f = form();
    QCOMPARE(f.windowTitle(), QStringLiteral("изменяем угол поворота"));
    QCOMPARE(f.size(), QSize(792, 471));
    QVERIFY(f.isVisible());
    // Sizable, with the usual title-bar buttons.
    QCOMPARE(f.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);
    // The emblem: one 64 x 64 image.
    QVERIFY(!f.windowIcon().isNull());
    // Exactly one available size, so the icon holds a single 64 x 64 image.
    QCOMPARE(f.windowIcon().availableSizes(), QList<QSize>{QSize(64, 64)});
    // Only the main window exists at start.
    QVERIFY(m_program->existingForm2() == nullptr);
}

void MainWindowTest::windowedControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("enabled");

    // Each box is the design's twips divided by 15, e.g. Command4 (120, 5520, 1935, 495) becomes
    // (8, 368, 129, 33).
    QTest::newRow("Command4") << "Command4" << pixels(120, 5520, 1935, 495) << "Основная схема" << 8.25 << true;
    QTest::newRow("Command5") << "Command5" << pixels(120, 4320, 1935, 495) << " Дросселирование" << 8.25 << false;
    QTest::newRow("Command3") << "Command3" << pixels(120, 6120, 1935, 495) << "ВЫХОД" << 9.75 << true;
    QTest::newRow("Text1") << "Text1" << Text1Box << "360" << 18.0 << true;
    QTest::newRow("Command2") << "Command2" << pixels(120, 4920, 1935, 495) << "ОЧИСТИТЬ" << 9.75 << true;
    QTest::newRow("Command1") << "Command1" << Command1Box << "ПРОФИЛЬ" << 9.75 << true;
}

// Each control must be a direct child of the window at its box and show its caption; buttons carry
// no icon, and the only other kind accepted is a centred QLineEdit.
void MainWindowTest::windowedControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(QString, caption);
    QFETCH(double, points);
    QFETCH(bool, enabled);

    auto *widget = form().findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), &form());
    QCOMPARE(widget->geometry(), box);
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->isEnabled(), enabled);
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(button->icon().isNull());
    } else {
        auto *edit = qobject_cast<QLineEdit *>(widget);
        QVERIFY(edit);
        QCOMPARE(edit->text(), caption);
        QCOMPARE(edit->alignment(), Qt::AlignCenter);
    }

    // "MS Sans Serif" asked for, Liberation Sans shown, bold, plain, with Cyrillic.
    const QFont font = widget->font();
    QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pointSizeF(), points);
    QVERIFY(font.bold());
    QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    // QFontInfo reports the family the font was actually matched to, while font() keeps the
    // requested family.
    const QFontInfo shown(font);
    QCOMPARE(shown.family(), QStringLiteral("Liberation Sans"));
    QVERIFY(shown.bold());
    QVERIFY(QFontDatabase::writingSystems(shown.family()).contains(QFontDatabase::Cyrillic));
    // Every character of the caption, Cyrillic included, must have a glyph in the font as shown.
    const QFontMetrics metrics(font);
    for (QChar c : caption)
        QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for %1").arg(c)));
}

void MainWindowTest::shapes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<bool>("visible");

    // At load the small dampers become 1/5 to 4/5 of Shape360's design 1995 and
    // Shape360 nine tenths of Shape1's 1995; all five are hidden.
    QTest::newRow("Shape270") << "Shape270" << QRectF(0, 4800, 1596, 1596) << false;
    // Sizes are in twips: 1995 / 5 = 399 for Shape0, then 798, 1197 and 1596 for 2/5 to 4/5;
    // Shape360 is 0.9 * 1995 = 1795.5.
    QTest::newRow("Shape180") << "Shape180" << QRectF(0, 4440, 1197, 1197) << false;
    QTest::newRow("Shape90") << "Shape90" << QRectF(0, 4080, 798, 798) << false;
    QTest::newRow("Shape0") << "Shape0" << QRectF(0, 3720, 399, 399) << false;
    QTest::newRow("Shape360") << "Shape360" << QRectF(240, 3720, 1795.5, 1795.5) << false;
    QTest::newRow("Shape1") << "Shape1" << QRectF(8640, 240, 1995, 1995) << true;
}

// Compares a shape's twip geometry; its accessors return float, so the expected values are cast,
// and 1795.5 converts exactly.
void MainWindowTest::shapes()
{
    QFETCH(QString, name);
    QFETCH(QRectF, box);
    QFETCH(bool, visible);
    // Looked up by object name, passed as a Latin-1 C string.
    const auto *shape = form().control<rt::Shape>(name.toLatin1().constData());
    QVERIFY(shape);
    QCOMPARE(shape->left(), float(box.left()));
    QCOMPARE(shape->top(), float(box.top()));
    QCOMPARE(shape->width(), float(box.width()));
    QCOMPARE(shape->height(), float(box.height()));
    QCOMPARE(shape->visible(), visible);
}

void MainWindowTest::line1AndLabel1()
{
    const auto *line = form().Line1;
    // In pixels these ends are (768, 96) and (456, 408), the path line1DashedBlue follows.
    QCOMPARE(line->x1(), 11520.0f);
    QCOMPARE(line->y1(), 1440.0f);
    QCOMPARE(line->x2(), 6840.0f);
    QCOMPARE(line->y2(), 6120.0f);
    QCOMPARE(line->borderWidth(), 1);
    QVERIFY(line->visible());

    QCOMPARE(form().Label1->caption(), QStringLiteral("Указать угол поворота"));
    QVERIFY(form().Label1->visible());
}

void MainWindowTest::tabOrder_data()
{
    QTest::addColumn<bool>("command5Enabled");
    QTest::addColumn<QStringList>("order");

    // A disabled button is passed over; the label never takes the focus.
    QTest::newRow("at start") << false
                              << QStringList{"Command1", "Command2", "Text1", "Command3", "Command4", "Command1"};
    QTest::newRow("Дросселирование enabled")
        << true << QStringList{"Command1", "Command2", "Text1", "Command3", "Command5", "Command4", "Command1"};
}

// Records the widget that holds the focus after each Tab, starting from Command1, and expects the
// list to return to Command1, which proves the cycle closes.
void MainWindowTest::tabOrder()
{
    QFETCH(bool, command5Enabled);
    QFETCH(QStringList, order);

    auto &f = form();
    QVERIFY(f.isActiveWindow());
    // The first focus, before any key is pressed, lands on "ПРОФИЛЬ".
    QCOMPARE(QApplication::focusWidget(), f.Command1->widget());
    f.Command5->setEnabled(command5Enabled);
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Starts at 1 because the first entry is the focus before any key, so order.size() - 1 Tabs
    // are pressed.
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // Restored before the comparison, because a failing QCOMPARE returns at once and would
    // otherwise leave Command5 enabled and the focus elsewhere for later slots.
    f.Command5->setEnabled(false);
    f.Command1->widget()->setFocus(Qt::OtherFocusReason);
    QCOMPARE(visited, order);
}

void MainWindowTest::schematicUnscaledAtTopLeft()
{
    const QImage schematic = QImage(QStringLiteral(":/assets/schematic.jpg")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(schematic.size(), SchematicSize);

    // The picture is there: much of its area is not white, in the grab too.
    int coloured = 0, mismatched = 0;
    for (int y = 0; y < SchematicSize.height(); ++y)
        for (int x = 0; x < SchematicSize.width(); ++x) {
            const QPoint p(x, y);
            // Pixels under Command1 and Label1 are left out because those controls paint over the
            // picture there.
            if (m_shot.pixelColor(p) != White && !Command1Box.contains(p) && !Label1Box.contains(p))
                ++coloured;
            // Pixel for pixel the picture, wherever no control lies over it.
            if (!Command1Box.contains(p) && !Label1Box.contains(p) && m_shot.pixel(p) != schematic.pixel(p))
                ++mismatched;
        }
    // More than a fifth of 393 * 285 = 112005 pixels, i.e. over 22401, must be non-white.
    QVERIFY2(coloured > SchematicSize.width() * SchematicSize.height() / 5, qPrintable(QString::number(coloured)));
    QCOMPARE(mismatched, 0);
}

void MainWindowTest::whiteOutsideSchematic_data()
{
    QTest::addColumn<QRect>("area");
    // Column 393, just right of the picture, from row 17 (below the label) down 471 - 17 = 454
    // rows to the window's bottom.
    QTest::newRow("column right of the picture") << QRect(393, Label1Box.bottom() + 1, 1, 471 - Label1Box.height());
    // Row 285, the first below the 285-row picture.
    QTest::newRow("row below the picture") << QRect(0, 285, 400, 1);
    QTest::newRow("(500, 300)") << QRect(500, 300, 1, 1);
    QTest::newRow("(300, 460)") << QRect(300, 460, 1, 1);
    QTest::newRow("far corner") << QRect(791, 470, 1, 1);
    QTest::newRow("top right") << QRect(791, 0, 1, 1);
}

void MainWindowTest::whiteOutsideSchematic()
{
    QFETCH(QRect, area);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            QVERIFY2(m_shot.pixelColor(x, y) == White, qPrintable(describe({x, y}, m_shot.pixelColor(x, y))));
}

void MainWindowTest::controlFaces_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("colour");

    // Three pixels in from the left edge, half-way down: inside the border,
    // clear of the centred caption and of the focus rectangle.
    auto face = [](int leftTwips, int topTwips) { return QPoint(leftTwips / 15 + 3, topTwips / 15 + 16); };
    QTest::newRow("Command1 light green") << face(120, 3720) << LightGreen;
    QTest::newRow("Command5 pale green, disabled") << face(120, 4320) << PaleGreen;
    QTest::newRow("Command2 pale green") << face(120, 4920) << PaleGreen;
    QTest::newRow("Command4 pale green") << face(120, 5520) << PaleGreen;
    QTest::newRow("Command3 red") << face(120, 6120) << Red;
    // Command1Box.right() is 8 + 129 - 1 = 136, so the sample is (133, 264), the same distance in
    // from the right edge.
    QTest::newRow("Command1 right end") << QPoint(Command1Box.right() - 3, Command1Box.center().y()) << LightGreen;
    QTest::newRow("Label1 light green") << QPoint(Label1Box.left() + 2, 8) << LightGreen;
    // Column 392 belongs to both the picture and the label; the label's colour must win there.
    QTest::newRow("Label1 over the picture's last column") << QPoint(392, 8) << LightGreen;
    QTest::newRow("Text1 light orange") << QPoint(Text1Box.left() + 4, Text1Box.center().y()) << LightOrange;
    // The middle of Shape1's box, (576 + 66.5, 16 + 66.5) rounded down; white there means the
    // shape is not filled.
    QTest::newRow("Shape1 transparent inside") << QPoint(642, 82) << White;
}

void MainWindowTest::controlFaces()
{
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);
    QVERIFY2(m_shot.pixelColor(point) == colour, qPrintable(describe(point, m_shot.pixelColor(point))));
}

void MainWindowTest::faceColourWithTabFocus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("Command2") << "Command2" << PaleGreen;
    QTest::newRow("Command3") << "Command3" << Red;
    QTest::newRow("Command4") << "Command4" << PaleGreen;
    QTest::newRow("Command1") << "Command1" << LightGreen;
}

// Tabs from wherever the focus is until it reaches the button; six presses are enough for the
// five-stop cycle left by tabOrder.
void MainWindowTest::faceColourWithTabFocus()
{
    // A button reached with Tab keeps its own colour and shows the focus as a
    // dotted rectangle inside its face.
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    auto *button = form().findChild<QPushButton *>(name);
    QVERIFY(button);
    for (int i = 0; i < 6 && QApplication::focusWidget() != button; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    const QImage face = button->grab().toImage();
    // Points at x = 3 and width - 4 on the middle row lie outside the focus rectangle; (20, 3) and
    // (20, 6) lie just above and below its top edge on row 4.
    for (const QPoint p : {QPoint(3, 16), QPoint(button->width() - 4, 16), QPoint(20, 3), QPoint(20, 6)})
        QVERIFY2(face.pixelColor(p) == colour, qPrintable(describe(p, face.pixelColor(p))));
    // Counts black pixels along row 4 from x = 4 to width - 6; for a 129-pixel button more than 32
    // are needed.
    int dots = 0;
    for (int x = 4; x < button->width() - 5; ++x)
        dots += face.pixelColor(x, 4) == QColor(Qt::black);
    QVERIFY2(dots > button->width() / 4, qPrintable(QString::number(dots)));
}

void MainWindowTest::command1CoversSchematicCorner()
{
    // "ПРОФИЛЬ" lies inside the picture's area and above it: its face shows
    // where the picture has other colours.
    const QImage schematic(QStringLiteral(":/assets/schematic.jpg"));
    // (8, 248, 129, 33) lies inside (0, 0, 393, 285), since its bottom row 280 is above 285.
    QVERIFY(QRect(QPoint(0, 0), SchematicSize).contains(Command1Box));
    // The sample (11, 277) is in the button's lower-left corner, away from its centred caption.
    const QPoint corner(Command1Box.left() + 3, Command1Box.bottom() - 3);
    QVERIFY(schematic.pixelColor(corner) != LightGreen);
    QCOMPARE(m_shot.pixelColor(corner), LightGreen);
}

void MainWindowTest::label1CaptionCentred()
{
    // The caption is one line, centred, in Liberation Sans 9.75 pt bold.
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSizeF(9.75);
    face.setBold(true);
    // Ink is whatever differs clearly from the label's light green, within the label's box.
    const QRect ink = inkBox(m_shot, Label1Box, LightGreen);
    const int expectedWidth = QFontMetrics(face).tightBoundingRect(QStringLiteral("Указать угол поворота")).width();
    QVERIFY2(std::abs(ink.width() - expectedWidth) <= 3,
             qPrintable(QStringLiteral("ink %1 px wide, expected %2").arg(ink.width()).arg(expectedWidth)));
    QVERIFY(ink.height() < Label1Box.height());
    const int leftMargin = ink.left() - Label1Box.left();
    const int rightMargin = Label1Box.right() - ink.right();
    // Equal margins to within 3 pixels mean the caption is centred horizontally.
    QVERIFY2(std::abs(leftMargin - rightMargin) <= 3, qPrintable(QStringLiteral("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
}

void MainWindowTest::text1Centred()
{
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSizeF(18);
    face.setBold(true);
    // Inside the 2-pixel border.
    const QRect inner = Text1Box.adjusted(2, 2, -2, -2);
    const QRect ink = inkBox(m_shot, inner, LightOrange);
    const int expectedWidth = QFontMetrics(face).tightBoundingRect(QStringLiteral("360")).width();
    QVERIFY2(std::abs(ink.width() - expectedWidth) <= 3,
             qPrintable(QStringLiteral("ink %1 px wide, expected %2").arg(ink.width()).arg(expectedWidth)));
    // The caption's ink must be centred to within 2 pixels across and 3 pixels down.
    QVERIFY2(std::abs(ink.center().x() - inner.center().x()) <= 2,
             qPrintable(QStringLiteral("ink centre %1, box centre %2").arg(ink.center().x()).arg(inner.center().x())));
    QVERIFY2(std::abs(ink.center().y() - inner.center().y()) <= 3,
             qPrintable(QStringLiteral("ink middle %1, box middle %2").arg(ink.center().y()).arg(inner.center().y())));
}

void MainWindowTest::line1DashedBlue()
{
    // From (11520, 1440) to (6840, 6120) twips: (768, 96) to (456, 408), one
    // pixel down for each pixel to the left.
    int on = 0, off = 0, dashes = 0;
    bool previous = false;
    // Columns 767 to 457 leave out both ends: 311 columns. At x = 767 the line's row is 96 + 1 =
    // 97.
    for (int x = 767; x >= 457; --x) {
        const int y = 96 + (768 - x);
        bool blue = false;
        // One pixel above and below the ideal row is searched, and each of those three pixels must
        // be blue or white.
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = m_shot.pixelColor(x, y + dy);
            QVERIFY2(c == Blue || c == White, qPrintable(describe({x, y + dy}, c)));
            blue = blue || c == Blue;
        }
        (blue ? on : off) += 1;
        // A dash starts at each column that has blue when the previous column had none.
        dashes += blue && !previous;
        previous = blue;
    }
    // Dashes with gaps between them, all along the line.
    QVERIFY2(dashes >= 20, qPrintable(QString::number(dashes)));
    // Ink must outnumber the gaps, and the gaps must cover more than a fifth of the 311 columns
    // (62).
    QVERIFY2(on > off && off > 311 / 5, qPrintable(QStringLiteral("%1 on, %2 off").arg(on).arg(off)));
}

// Walks the circle in 720 half-degree steps and samples radii 65 to 68 in half-pixel steps, so an
// outline drawn up to 1.5 pixels off still counts; runs of dark steps count the dots.
void MainWindowTest::shape1DottedDarkBlueOutline()
{
    // The largest circle in the box (8640, 240, 1995, 1995): centre (642.5, 82.5)
    // pixels, radius 66.5.
    const QPointF centre(642.5, 82.5);
    const double radius = 66.5;
    int dots = 0, gaps = 0, runs = 0;
    bool previous = false;
    for (int step = 0; step < 720; ++step) {
        // step * pi / 360 runs from 0 to just under 2 pi, half a degree at a time.
        const double a = step * M_PI / 360;
        bool dark = false;
        for (double r = radius - 1.5; r <= radius + 1.5; r += 0.5) {
            const QPoint p(int(std::floor(centre.x() + r * std::cos(a))), int(std::floor(centre.y() + r * std::sin(a))));
            const QColor c = m_shot.pixelColor(p);
            QVERIFY2(c == DarkBlue || c == White, qPrintable(describe(p, c)));
            dark = dark || c == DarkBlue;
        }
        (dark ? dots : gaps) += 1;
        runs += dark && !previous;
        previous = dark;
    }
    // The outline is there all round, and broken into many dots.
    QVERIFY2(dots > 720 / 4 && gaps > 720 / 10, qPrintable(QStringLiteral("%1 dots, %2 gaps").arg(dots).arg(gaps)));
    // More than 180 dark steps and more than 72 white ones, in at least 50 separate runs.
    QVERIFY2(runs >= 50, qPrintable(QString::number(runs)));
    // Nothing of it strays far from the circle: a ring 4 pixels further out is white.
    for (int step = 0; step < 360; ++step) {
        const double a = step * M_PI / 180;
        const QPoint p(int(std::floor(centre.x() + (radius + 4) * std::cos(a))),
                       int(std::floor(centre.y() + (radius + 4) * std::sin(a))));
        // Radius 70.5, so any stray stroke 4 pixels or more outside the outline would show here.
        QVERIFY2(m_shot.pixelColor(p) == White, qPrintable(describe(p, m_shot.pixelColor(p))));
    }
}

// The size is put back before the checks, so a failure leaves the window at its design size.
void MainWindowTest::growingWindowScalesNothing()
{
    // Resizing moves and scales nothing: what the window showed stays where it
    // was, pixel for pixel, and the new area is white.
    auto &f = form();
    f.resize(1100, 700);
    const QImage grown = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
    f.resize(792, 471);
    QCOMPARE(grown.size(), QSize(1100, 700));
    QCOMPARE(grown.copy(0, 0, 792, 471), m_shot);
    for (const QPoint p : {QPoint(1099, 699), QPoint(900, 100), QPoint(100, 650)})
        QVERIFY2(grown.pixelColor(p) == White, qPrintable(describe(p, grown.pixelColor(p))));
    QCOMPARE(f.Command1->widget()->geometry(), Command1Box);
}

// A full QApplication, not the GUI-less one, because these tests create, focus and grab widgets.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
