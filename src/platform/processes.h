#pragma once

#include <QString>
#include <optional>

// Telling whether another process still runs, and a thread's place behind
// the program's others.

// A running process named so that a later process can tell whether it still
// runs: a process id alone may be given to another process once the first
// has ended, the id with the moment the system started the process may not.
struct ProcessIdentity {
    qint64 pid = 0;
    quint64 start = 0;  // clock ticks after boot, as /proc/<pid>/stat gives it

    // "pid-start", fit for a file name.
    QString key() const;
    static std::optional<ProcessIdentity> fromKey(QStringView key);
    bool operator==(const ProcessIdentity &) const = default;
};

namespace Processes {

ProcessIdentity current();
// The identity of a running process; none when no process has that id.
std::optional<ProcessIdentity> identityOf(qint64 pid);
// Whether the process still runs (the same process, not a later one with its id).
bool isRunning(const ProcessIdentity &process);
// The calling thread gives way to the program's other threads when the
// processors are busy: for work in the background that no one waits for.
void runInBackground();

}  // namespace Processes
