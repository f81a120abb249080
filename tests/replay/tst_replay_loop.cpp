// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The replay tool's own event loop. On the simulated clock a run is taken
// event by event as its steps are posted, never by waiting for the platform to
// wake the loop: Qt's event loop on Windows was seen to miss such a wake-up
// under Wine, and the tool then slept 30 s and more in the middle of a run.
#include "tools/replay/replay.h"

#include <QAbstractEventDispatcher>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <sstream>

class ReplayLoopTest : public QObject {
    Q_OBJECT
private slots:
    void simulatedRunNeverWaits();
};

void ReplayLoopTest::simulatedRunNeverWaits()
{
    Replay replay(false);
    int waits = 0;
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [&waits] { ++waits; });
    std::istringstream in("click Form1.Command1\nfinish\ndump\n");
    std::ostringstream out;

    QCOMPARE(replay.run(in, out), 0);

    // The run of 360 went through the loop to its end: its counter stands one
    // past the last step, and nothing runs any more.
    const QJsonObject dump = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
    QCOMPARE(dump[u"running"].toBool(true), false);
    QCOMPARE(dump[u"vars"][u"I"].toDouble(), 361.0);
    QCOMPARE(waits, 0);
}

QTEST_MAIN(ReplayLoopTest)
#include "tst_replay_loop.moc"
