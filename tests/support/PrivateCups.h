#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// A CUPS scheduler of the test's own, with one raw queue whose printer is a TCP listener in the
// test process standing for a network dot-matrix printer: what a job sends to the queue arrives,
// byte for byte, in Received(). While it runs, libcups in this process (on the constructing
// thread) and the CUPS programs it starts talk to this scheduler and to no other.
//
// Usage:
//   PrivateCups cups;
//   if (!cups.Running()) GTEST_SKIP() << cups.Error();
//   ... print to cups.Queue() ...
//   EXPECT_EQ(cups.WaitForBytes(expected.size()), expected);
class PrivateCups {
public:
    /// Starts cupsd on 127.0.0.1 at a free port in a temporary folder, the listener, and the
    /// queue named queue, then waits (up to 15 s) until the scheduler reports running. Never
    /// throws: on failure Running() is false and Error() says why.
    explicit PrivateCups(const QString& queue = QStringLiteral("Matricial"));
    /// Stops the scheduler and the listener, removes the folder and gives libcups and
    /// CUPS_SERVER back their previous server.
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool Running() const;
    /// Why the scheduler is not running (with the end of its error log when it has one).
    const QString& Error() const;
    /// The queue's name.
    const QString& Queue() const;
    /// The scheduler's address as CUPS_SERVER takes it ("127.0.0.1:PORT").
    const QString& Server() const;

    /// Waits until the listener has received at least count bytes or timeoutMs has passed, and
    /// returns all it received so far (every job, in order of arrival).
    QByteArray WaitForBytes(qsizetype count, int timeoutMs = 20000) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
