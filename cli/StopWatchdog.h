#pragma once

#include <QByteArray>

#include <thread>

// Ends the process when a stop that was asked for does not take hold in
// time: a run blocked in a call that never returns (a database server that
// stopped answering, a disk that hangs) cannot ask whether to stop. Once
// stopFd becomes readable, the watchdog waits graceMs; if the process is
// still there, it writes the line to standard error and exits with the
// status at once. What a transaction held is dropped with the connection,
// and a record file is renamed only after its commit, so it keeps its name.
class StopWatchdog
{
public:
    StopWatchdog(int stopFd, int graceMs, QByteArray line, int status);
    ~StopWatchdog(); // ends the watch of a process that ends by itself

    StopWatchdog(const StopWatchdog &) = delete;
    StopWatchdog &operator=(const StopWatchdog &) = delete;

private:
    void watch(int stopFd, int graceMs, const QByteArray &line, int status);

    int m_done[2] = {-1, -1}; // a pipe: written when the process ends by itself
    std::thread m_thread;
};
