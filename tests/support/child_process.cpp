/*
 * Ties a child program's life to its object and builds runCommand on that: it starts a local
 * ChildProcess and collects the output, and however it returns, the destructor's endAndWait stops
 * a program still running.
 */
#include "child_process.h"

#include <csignal>
#include <sys/prctl.h>

ChildProcess::ChildProcess(QObject *parent)
    : QProcess(parent)
{
    // Linux: the parent-death signal reaches a child however its parent ends, even by SIGKILL,
    // where no destructor runs.
    setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

ChildProcess::~ChildProcess()
{
    if (state() != NotRunning)
        endAndWait();
}

void ChildProcess::start(const QStringList &command, OpenMode mode)
{
    QProcess::start(command.value(0), command.mid(1), mode);
}

bool ChildProcess::endAndWait(int milliseconds)
{
    if (state() == NotRunning)
        return true;
    terminate();
    if (waitForFinished(milliseconds))
        return true;
    kill();
    waitForFinished();
    return false;
}

CommandResult runCommand(
    const QStringList &command, QProcess::ProcessChannelMode channels, int timeoutMilliseconds)
{
    ChildProcess process;
    process.setProcessChannelMode(channels);
    process.start(command, QIODevice::ReadOnly);
    CommandResult result;
    // False also when the program never started, so errorString() tells a failed start from a
    // timeout; exitCode keeps its -1 in both. A child that ran out of time is ended as `process`
    // leaves scope.
    if (!process.waitForFinished(timeoutMilliseconds)) {
        result.output = process.readAll() + process.errorString().toUtf8();
        return result;
    }
    result.output = process.readAll();
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}
