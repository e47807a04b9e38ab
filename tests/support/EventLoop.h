#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

namespace zelvato::test {

// Returns once everything queued so far has run: a timer posted now comes after it.
inline void DrainEvents() {
    bool drained = false;
    QTimer::singleShot(0, qApp, [&drained] { drained = true; });
    if (!QTest::qWaitFor([&drained] { return drained; }))
        qFatal("the event loop did not come round");
}

} // namespace zelvato::test
