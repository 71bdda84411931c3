// A process known by its id and its start time from /proc, and a thread's
// priority lowered for work in the background.
#include "processes.h"

#include <QFile>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Field 22 of /proc/<pid>/stat; the process name before it is in
// parentheses and may hold spaces, so counting starts after the last ')'.
std::optional<quint64> startOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // After the name: state is field 3, so field 22 is at index 19.
    if (fields.size() < 20)
        return std::nullopt;
    // A killed process whose parent has not collected it yet has ended all the same.
    if (fields[0] == "Z" || fields[0] == "X")
        return std::nullopt;
    bool ok = false;
    const quint64 start = fields[19].toULongLong(&ok);
    return ok ? std::optional<quint64>(start) : std::nullopt;
}

}  // namespace

QString ProcessIdentity::key() const
{
    return QStringLiteral("%1-%2").arg(pid).arg(start);
}

std::optional<ProcessIdentity> ProcessIdentity::fromKey(QStringView key)
{
    const qsizetype dash = key.indexOf(QLatin1Char('-'));
    if (dash <= 0)
        return std::nullopt;
    bool pidOk = false, startOk = false;
    ProcessIdentity p;
    p.pid = key.left(dash).toLongLong(&pidOk);
    p.start = key.mid(dash + 1).toULongLong(&startOk);
    if (!pidOk || !startOk || p.pid <= 0)
        return std::nullopt;
    return p;
}

namespace Processes {

ProcessIdentity current()
{
    ProcessIdentity p;
    p.pid = ::getpid();
    p.start = startOf(p.pid).value_or(0);
    return p;
}

std::optional<ProcessIdentity> identityOf(qint64 pid)
{
    const auto start = startOf(pid);
    if (!start)
        return std::nullopt;
    return ProcessIdentity{pid, *start};
}

bool isRunning(const ProcessIdentity &process)
{
    const auto start = startOf(process.pid);
    return start && *start == process.start;
}

void runInBackground()
{
    // A thread's own nice value: ten steps below the program's other threads.
    // A thread of a pool keeps it for the later tasks it runs, which are
    // background work as well.
    const int thread = int(::syscall(SYS_gettid));
    const int now = ::getpriority(PRIO_PROCESS, id_t(thread));
    if (now < 10)
        ::setpriority(PRIO_PROCESS, id_t(thread), 10);
}

}  // namespace Processes
