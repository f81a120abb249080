// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Qt's own texts read in Russian whatever the system language: the test runs
// with LANG=C.UTF-8 and LANGUAGE=en. The Russian texts it expects are read from
// Debian's qtbase_ru.qm by the test itself, not copied from the program. A
// translation that is missing or is not one leaves Qt's texts in English and is
// reported once on standard error, and the program still starts.
#include "app/program.h"
#include "runtime/host.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cstring>
#include <iostream>
#include <memory>

namespace {

// The text box's context menu as Qt writes it, in Qt's own (English) words.
const QStringList MenuSources{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};

// Right-clicks the angle box and returns the texts of its context menu's
// actions, each without the shortcut Qt appends after a tab.
QStringList contextMenuTexts(QLineEdit &box)
{
    const QPoint inside = box.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, box.mapToGlobal(inside));
    QApplication::sendEvent(&box, &click);
    QStringList texts;
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    menu->close();
    return texts;
}

bool hasCyrillic(const QString &text)
{
    return text.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")));
}

// The program started as spiral-insert is, once its embedded translation has
// been taken away; prints the context menu's texts, one a line.
int runWithoutTranslation(int argc, char *argv[])
{
    QApplication application(argc, argv);
    app::configureApplication();
    app::configureApplication(); // a second call says nothing more
    rt::DesktopHost host;
    rt::setHost(&host);
    rt::RealClock clock;
    app::Program program(clock);
    program.start();
    if (!QTest::qWaitForWindowExposed(&program.form1()))
        return 3;
    for (const QString &text : contextMenuTexts(*program.form1().findChild<QLineEdit *>("Text1")))
        std::cout << text.toStdString() << '\n';
    return 0;
}

class RecordingHost : public rt::Host {
public:
    void end(int) override {}
    void message(QWidget *parent, Icon, const QString &title, const QString &text) override
    {
        // A real, modal message box, read while it is shown and then dismissed.
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
        QTimer::singleShot(0, &box, [&] {
            shownModal = QApplication::activeModalWidget() == &box;
            okText = box.button(QMessageBox::Ok)->text();
            box.accept();
        });
        box.exec();
    }
    bool shownModal = false;
    QString okText;
};

} // namespace

class QtTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void missingOrBrokenTranslationChangesNothing();
    void contextMenuInRussian();
    void messageBoxButtonAsTranslated();
    void programStartsWithoutTranslation();
    void cleanupTestCase();

private:
    QTranslator m_russian; // read from the .qm by the test, never installed
    RecordingHost m_host;
    rt::RealClock m_clock;
    std::unique_ptr<app::Program> m_program;
};

void QtTexts::initTestCase()
{
    // The system speaks English, and nothing has translated Qt yet.
    QVERIFY2(QLocale::system().language() != QLocale::Russian, qPrintable(QLocale::system().name()));
    QCOMPARE(QLocale::system().uiLanguages().value(0).left(2), QStringLiteral("en"));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copy"));
    QVERIFY2(m_russian.load(QStringLiteral(QTBASE_RU_QM)), QTBASE_RU_QM);
}

void QtTexts::missingOrBrokenTranslationChangesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile real(QStringLiteral(QTBASE_RU_QM));
    QVERIFY(real.open(QIODevice::ReadOnly));
    const QByteArray bytes = real.readAll();
    const QList<std::pair<QString, QByteArray>> broken{
        {QStringLiteral("empty.qm"), QByteArray()},
        {QStringLiteral("text.qm"), QByteArrayLiteral("not a translation at all\n")},
        {QStringLiteral("magic-only.qm"), bytes.left(16)},
        {QStringLiteral("truncated.qm"), bytes.left(bytes.size() / 2)},
    };
    const QString missing = dir.filePath(QStringLiteral("missing/qtbase_ru.qm"));
    QCOMPARE(app::installQtTranslation(missing), std::optional(missing + QStringLiteral(" is missing")));
    for (const auto &[name, content] : broken) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();
        QCOMPARE(app::installQtTranslation(file.fileName()),
                 std::optional(file.fileName() + QStringLiteral(" is not a Qt translation file")));
    }
    QCOMPARE(app::installQtTranslation(dir.path()), std::optional(dir.path() + QStringLiteral(" is not a Qt translation file")));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copy"));
}

void QtTexts::contextMenuInRussian()
{
    // As the program starts: the application's settings, then the windows.
    app::configureApplication();
    rt::setHost(&m_host);
    m_program = std::make_unique<app::Program>(m_clock);
    m_program->start();
    QVERIFY(QTest::qWaitForWindowExposed(&m_program->form1()));

    QStringList expected;
    for (const QString &source : MenuSources) {
        const QString russian = m_russian.translate("QLineEdit", source.toUtf8().constData());
        QVERIFY2(hasCyrillic(russian), qPrintable(source + " -> " + russian));
        expected << russian;
    }
    QCOMPARE(expected.value(3), QStringLiteral("&Копировать")); // the .qm is the one the issue quotes

    const QStringList shown = contextMenuTexts(*m_program->form1().findChild<QLineEdit *>("Text1"));
    QCOMPARE(shown, expected);
}

// The message box's button: the word Qt's Russian translation gives it (it
// keeps "OK", which Russian uses too), whatever the system language says.
void QtTexts::messageBoxButtonAsTranslated()
{
    const QString translated = m_russian.translate("QPlatformTheme", "OK");
    m_program->form1().findChild<QLineEdit *>("Text1")->setText(QStringLiteral("0"));
    QVERIFY(m_program->form1().clickControl("Command1"));
    QVERIFY(m_host.shownModal);
    QCOMPARE(m_host.okText, translated.isEmpty() ? QStringLiteral("OK") : translated);
}

void QtTexts::programStartsWithoutTranslation()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--without-translation")});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // A Windows program's standard streams end their lines with "\r\n".
    const auto text = [](const QByteArray &bytes) {
        return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    const QString err = text(child.readAllStandardError());
    const QString complaint =
        QStringLiteral("spiral-insert: Qt's Russian translation could not be loaded (:/translations/qtbase_ru.qm "
                       "is missing); Qt's own texts (the text box's context menu, the buttons of message boxes) "
                       "stay in English.\n");
    QCOMPARE(err.count(QStringLiteral("spiral-insert:")), 1);
    QVERIFY2(err.contains(complaint), qPrintable(err));
    const QStringList shown = text(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(shown, MenuSources);
}

void QtTexts::cleanupTestCase()
{
    m_program.reset();
    rt::setHost(nullptr);
}

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--without-translation") == 0) {
        Q_CLEANUP_RESOURCE(qt_translations); // as if the resource were absent from the program
        return runWithoutTranslation(argc, argv);
    }
    QApplication application(argc, argv);
    QtTexts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qt_texts.moc"
