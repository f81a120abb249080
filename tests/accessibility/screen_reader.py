# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

"""The program as a screen reader meets it, read through AT-SPI as Orca reads it.

Run by screen_reader.sh, which provides the session bus, the accessibility bus
and the X server. Each test starts the program afresh. What a student hears is
taken from the events a screen reader speaks: a notification that appears, or
Qt's own announcement where it has one.
"""

import os
import subprocess
import sys
import time
import unittest

import warnings

import pyatspi
from gi.repository import Gio, GLib

# pyatspi's own calls of deprecated AT-SPI functions are not this program's.
warnings.filterwarnings("ignore", category=DeprecationWarning)

PROGRAM = sys.argv.pop(1)
MAIN_TITLE = "изменяем угол поворота"
SCHEME_TITLE = "Основная схема"
DRAWING = "Чертёж профиля спиральной вставки"
MAIN_BUTTONS = ["ПРОФИЛЬ", "ОЧИСТИТЬ", "ВЫХОД", "Основная схема", "Дросселирование"]


def pump(seconds):
    """Lets the bus deliver events for that long."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(condition, what, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        pump(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def set_screen_reader(enabled):
    """What Orca does when it starts or stops: the bus tells every program."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", enabled))),
                      None, Gio.DBusCallFlags.NONE, 10000, None)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def wait_for_window(title):
    """Waits for the window on the X server, where the keys go."""
    wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0,
             f"the window «{title}» on the screen")
    pump(0.5)


def states(obj):
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()}


def walk(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


class Listener:
    """Everything said to the student, in order, and where the focus went."""

    def __init__(self):
        self.heard = []
        self.focus = []
        pyatspi.Registry.registerEventListener(self._showing, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(self._announcement, "object:announcement")
        pyatspi.Registry.registerEventListener(self._focused, "object:state-changed:focused")

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._showing, "object:state-changed:showing")
        pyatspi.Registry.deregisterEventListener(self._announcement, "object:announcement")
        pyatspi.Registry.deregisterEventListener(self._focused, "object:state-changed:focused")

    def _showing(self, event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            self.heard.append(event.source.name)

    def _announcement(self, event):
        self.heard.append(str(event.any_data))

    def _focused(self, event):
        if event.detail1:
            self.focus.append(event.source.name)


class Session:
    """One run of the program, seen from the accessibility bus."""

    def __init__(self, reader_on=True):
        set_screen_reader(reader_on)
        self.listener = Listener()
        self.process = subprocess.Popen([PROGRAM])
        self.app = None
        if reader_on:
            self.find_app()

    def find_app(self):
        def app():
            for candidate in pyatspi.Registry.getDesktop(0):
                if candidate is not None and candidate.name == "spiral-insert":
                    return candidate
            return None
        self.app = wait_for(app, "the program on the accessibility bus")
        self.window(MAIN_TITLE)
        return self.app

    def close(self):
        self.listener.close()
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()

    def window(self, title):
        def shown():
            for w in self.app:
                if w is not None and w.name == title and "showing" in states(w):
                    return w
            return None
        return wait_for(shown, f"the window «{title}»")

    def find(self, root, role, name):
        for obj in walk(root):
            if obj.getRole() == role and obj.name == name:
                return obj
        raise AssertionError(f"no {pyatspi.roleToString(role) if hasattr(pyatspi, 'roleToString') else role} «{name}»")

    def button(self, name, title=MAIN_TITLE):
        return self.find(self.window(title), pyatspi.ROLE_PUSH_BUTTON, name)

    def press(self, name, title=MAIN_TITLE):
        self.button(name, title).queryAction().doAction(0)

    def drawing_words(self):
        return self.find(self.window(MAIN_TITLE), pyatspi.ROLE_IMAGE, DRAWING).description

    def angle_box(self):
        return self.find(self.window(MAIN_TITLE), pyatspi.ROLE_TEXT, "Указать угол поворота")

    def type_total(self, text):
        self.angle_box().queryComponent().grabFocus()
        wait_for(lambda: "focused" in states(self.angle_box()), "the focus in the angle box")
        keys("ctrl+a", *[{".": "period"}.get(c, c) for c in text])
        wait_for(lambda: self.angle_box().queryText().getText(0, -1) == text, f"«{text}» in the angle box")

    def hear(self, expected, seconds=15):
        """Waits until that much more has been said, then a little longer for anything extra."""
        start = len(self.listener.heard)
        wait_for(lambda: len(self.listener.heard) >= start + len(expected), f"to hear {expected}", seconds)
        pump(0.6)
        return self.listener.heard[start:]

    def enabled_buttons(self):
        window = self.window(MAIN_TITLE)
        return {name for name in MAIN_BUTTONS
                if "enabled" in states(self.find(window, pyatspi.ROLE_PUSH_BUTTON, name))}


def finished_run(total, quarters):
    said = [f"Построение профиля на {total} начато."]
    said += [f"Четверть оборота: шаг {q}." for q in quarters]
    return said + [f"Профиль на {total} построен."]


# What the student does in the main window, step after step, and then what is
# heard, what the drawing reads (every part must be there) and which buttons
# can be pressed.
JOURNEY = [
    ("start", None, [], ["Профиль ещё не построен."],
     {"ПРОФИЛЬ", "ОЧИСТИТЬ", "ВЫХОД", "Основная схема"}),
    ("a run of 90", lambda s: (s.type_total("90"), s.press("ПРОФИЛЬ")),
     finished_run("90 градусов", [90]),
     ["Профиль построен на 90 градусов", "Четверть оборота отмечена номером шага 90 в красном кольце.",
      "Кромки ленты прослежены линиями.", "Последний шаг обведён красным кольцом."],
     {"ОЧИСТИТЬ", "ВЫХОД", "Основная схема", "Дросселирование"}),
    ("the dampers after 90", lambda s: s.press("Дросселирование"),
     ["Поставлено дроссельных заслонок: 2."],
     ["Профиль построен на 90 градусов", "Дроссельные заслонки стоят на шагах 2 и 90, от меньшей к большей."],
     {"ОЧИСТИТЬ", "ВЫХОД", "Основная схема", "Дросселирование"}),
    ("the clear", lambda s: s.press("ОЧИСТИТЬ"), ["Чертёж очищен."], ["Чертёж очищен, профиль не построен."],
     {"ПРОФИЛЬ", "ОЧИСТИТЬ", "ВЫХОД", "Основная схема"}),
    ("a run of 45,5", lambda s: (s.type_total("45.5"), s.press("ПРОФИЛЬ")),
     finished_run("45,5 градуса", []),
     ["Профиль построен на 45,5 градуса", "Четверть оборота не достигнута.", "Кромки ленты прослежены линиями."],
     {"ОЧИСТИТЬ", "ВЫХОД", "Основная схема", "Дросселирование"}),
    ("the clear again", lambda s: s.press("ОЧИСТИТЬ"), ["Чертёж очищен."], ["Чертёж очищен, профиль не построен."],
     {"ПРОФИЛЬ", "ОЧИСТИТЬ", "ВЫХОД", "Основная схема"}),
    ("a run of 360", lambda s: (s.type_total("360"), s.press("ПРОФИЛЬ")),
     finished_run("360 градусов", [90, 180, 270, 360]),
     ["Профиль построен на 360 градусов", "номерами шагов 90, 180, 270 и 360 в красных кольцах.",
      "Кромки ленты не прослежены."],
     {"ОЧИСТИТЬ", "ВЫХОД", "Основная схема", "Дросселирование"}),
    ("the dampers after 360", lambda s: s.press("Дросселирование"),
     ["Поставлено дроссельных заслонок: 5."],
     ["Дроссельные заслонки стоят на шагах 2, 90, 180, 270 и 360, от меньшей к большей."],
     {"ОЧИСТИТЬ", "ВЫХОД", "Основная схема", "Дросселирование"}),
]


class ScreenReader(unittest.TestCase):
    def setUp(self):
        self.session = None

    def tearDown(self):
        if self.session:
            self.session.close()

    def start(self, reader_on=True):
        self.session = Session(reader_on)
        return self.session

    def test_main_window_controls(self):
        s = self.start()
        window = s.window(MAIN_TITLE)
        self.assertEqual(window.getRole(), pyatspi.ROLE_FRAME)
        for name in MAIN_BUTTONS:
            with self.subTest(button=name):
                s.find(window, pyatspi.ROLE_PUSH_BUTTON, name)
        self.assertEqual(s.enabled_buttons(), {"ПРОФИЛЬ", "ОЧИСТИТЬ", "ВЫХОД", "Основная схема"})
        self.assertEqual(s.angle_box().queryText().getText(0, -1), "360")
        schematic = s.find(window, pyatspi.ROLE_IMAGE, "Схема установки").description
        for number, part in enumerate(["топка", "газоход", "барабан-сепаратор со спиральной вставкой",
                                       "выход барабана", "вентилятор", "обратного газохода", "циклон"], 1):
            with self.subTest(part=number):
                self.assertRegex(schematic, f"{number} — [^,]*{part}")

    def test_journey(self):
        s = self.start()
        for step, action, said, words, enabled in JOURNEY:
            with self.subTest(step=step):
                if action:
                    action(s)
                self.assertEqual(s.hear(said) if said else [], said)
                drawing = s.drawing_words()
                for part in words:
                    self.assertIn(part, drawing)
                self.assertEqual(s.enabled_buttons(), enabled)

    def test_drawing_read_during_a_run(self):
        s = self.start()
        s.press("ПРОФИЛЬ")
        s.hear(["Построение профиля на 360 градусов начато."])
        self.assertRegex(s.drawing_words(), r"^Строится профиль на 360 градусов(: нарисован шаг \d+)?\.$")
        s.hear(["Четверть оборота: шаг 90."])
        step = int(s.drawing_words().rsplit(" ", 1)[1].rstrip("."))
        self.assertGreaterEqual(step, 90)

    def test_quick_presses_are_not_queued(self):
        s = self.start()
        clear = s.button("ОЧИСТИТЬ").queryAction()
        for _ in range(12):
            clear.doAction(0)
        said = s.hear(["Чертёж очищен."])
        pump(1.0)
        said = s.listener.heard
        self.assertLessEqual(len(said), 2, said)
        self.assertEqual(set(said), {"Чертёж очищен."})

    def test_warning_is_an_alert(self):
        s = self.start()
        s.type_total("0")
        keys("shift+Tab", "shift+Tab", "Return")
        alert = wait_for(lambda: next((w for w in s.app if w is not None and w.getRole() == pyatspi.ROLE_ALERT
                                        and "showing" in states(w)), None), "the warning")
        self.assertEqual(alert.name, MAIN_TITLE)
        text = "Укажите угол поворота от 1 до 360 градусов."
        self.assertTrue(alert.description == text or any(o.name == text for o in walk(alert)),
                        "the warning's text is not readable")
        ok = [o for o in walk(alert) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        self.assertEqual(len(ok), 1)
        self.assertIn("focused", states(ok[0]))
        keys("Return")
        wait_for(lambda: not any(w is not None and w.getRole() == pyatspi.ROLE_ALERT and "showing" in states(w)
                                 for w in s.app), "the warning to close")
        self.assertIn("focused", states(s.angle_box()))

    def test_keyboard_through_both_windows(self):
        s = self.start()
        s.press("ОЧИСТИТЬ")  # news of the main window, which must not come back with it later
        s.hear(["Чертёж очищен."])
        focus = s.listener.focus
        keys("Tab", "Tab", "Tab", "Tab", "Tab")
        wait_for(lambda: len(focus) >= 5, "five moves of the focus")
        self.assertEqual(focus[-5:], ["ОЧИСТИТЬ", "Указать угол поворота", "ВЫХОД", "Основная схема", "ПРОФИЛЬ"])
        keys("shift+Tab", "Return")
        scheme = s.window(SCHEME_TITLE)
        self.assertEqual(scheme.getRole(), pyatspi.ROLE_FRAME)
        self.assertFalse(any(w is not None and w.name == MAIN_TITLE and "showing" in states(w) for w in s.app))
        plant = s.find(scheme, pyatspi.ROLE_IMAGE, "Схема газоочистной установки")
        self.assertIn("Толстая красная линия ведёт к дымососу, зелёная — к основанию газоочистки.",
                      plant.description)
        self.assertIn("Дымосос не выделен.", plant.description)
        swirl = s.find(scheme, pyatspi.ROLE_IMAGE, "Закрученный поток в сепараторе")
        self.assertIn("винтовые линии тока", swirl.description)
        before = len(focus)
        keys("Tab", "Tab", "Tab", "Tab")
        wait_for(lambda: len(focus) >= before + 4, "four moves of the focus")
        self.assertEqual(focus[-4:], ["Закрыть", "ДЫМОСОС", "Закрученный поток в сепараторе",
                                      "Схема газоочистной установки"])
        keys("Tab", "Tab", "space")
        self.assertEqual(s.hear(["Дымосос выделен: красная линия к нему тонкая, зелёная линия показана."]),
                         ["Дымосос выделен: красная линия к нему тонкая, зелёная линия показана."])
        self.assertIn("Тонкая красная линия ведёт к дымососу, зелёная — к основанию газоочистки.",
                      plant.description)
        self.assertIn("Дымосос выделен.", plant.description)
        self.assertNotIn("enabled", states(s.button("ДЫМОСОС", SCHEME_TITLE)))
        heard = len(s.listener.heard)
        keys("shift+Tab", "Return")
        s.window(MAIN_TITLE)
        self.assertFalse(any(w is not None and w.name == SCHEME_TITLE and "showing" in states(w) for w in s.app))
        pump(1.0)
        self.assertEqual(s.listener.heard[heard:], [], "old news came back with the main window")

    def test_reader_started_late_and_stopped_during_a_run(self):
        s = self.start(reader_on=False)
        wait_for_window(MAIN_TITLE)
        keys("Return")  # the first focus is on ПРОФИЛЬ
        time.sleep(0.5)
        set_screen_reader(True)
        s.find_app()
        self.assertRegex(s.drawing_words(), r"^Строится профиль на 360 градусов")
        set_screen_reader(False)
        time.sleep(4)
        set_screen_reader(True)
        s.find_app()
        wait_for(lambda: "Профиль построен на 360 градусов" in s.drawing_words(), "the run to finish")
        self.assertEqual(s.enabled_buttons(), {"ОЧИСТИТЬ", "ВЫХОД", "Основная схема", "Дросселирование"})
        self.assertIsNone(s.process.poll())


class WithoutBus(unittest.TestCase):
    def test_runs_silently_without_an_accessibility_bus(self):
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/bus",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", AT_SPI_BUS_ADDRESS="unix:path=/nonexistent/a11y")
        process = subprocess.Popen([PROGRAM], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        wait_for_window(MAIN_TITLE)
        keys("Return")  # a run of 360
        time.sleep(4.5)
        self.assertIsNone(process.poll(), "the program ended")
        # The run disabled ПРОФИЛЬ and the focus went on to ОЧИСТИТЬ; two Tabs reach ВЫХОД.
        keys("Tab", "Tab", "space")
        _, err = process.communicate(timeout=10)
        self.assertEqual(process.returncode, 0)
        self.assertEqual(err.decode(), "")


if __name__ == "__main__":
    unittest.main(verbosity=2)
