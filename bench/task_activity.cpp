/*
 * Reads counters of a process from /proc as text: taskActivity adds up the threads listed at the
 * moment of the call, while peakResidentKibibytes takes one process-wide field. A file that cannot
 * be opened reads as empty and counts as 0, so a thread ending mid-scan does not stop the sum.
 */
#include "task_activity.h"

#include <QDir>
#include <QFile>

namespace
{

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number after "name:" in a /proc status file; 0 when it is not there.
std::uint64_t statusField(const QByteArray &status, const QByteArray &name)
{
    for (const QByteArray &line : status.split('\n')) {
        // Matching from the line's start keeps voluntary_ctxt_switches from picking up the
        // nonvoluntary line; the colon rules out longer names.
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toULongLong();
    }
    return 0;
}

} // namespace

TaskActivity taskActivity(qint64 pid)
{
    TaskActivity activity;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = tasks.filePath(task);
        activity.cpuNanoseconds
            += contentsOf(path + QStringLiteral("/schedstat")).split(' ').value(0).toULongLong();
        const QByteArray status = contentsOf(path + QStringLiteral("/status"));
        activity.contextSwitches += statusField(status, "voluntary_ctxt_switches")
            + statusField(status, "nonvoluntary_ctxt_switches");
    }
    return activity;
}

long peakResidentKibibytes(qint64 pid)
{
    return static_cast<long>(statusField(contentsOf(QStringLiteral("/proc/%1/status").arg(pid)), "VmHWM"));
}
