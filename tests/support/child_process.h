// Other programs that the tests and the benchmarks start: servers, tools, the game itself.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// A QProcess bound to the life of this process. Its child asks the kernel for SIGKILL when this
// process dies, so a test or probe that is killed leaves no server or game behind; when the object
// goes, a child still running is asked to end and, failing that, killed.
class ChildProcess : public QProcess
{
public:
    explicit ChildProcess(QObject *parent = nullptr);
    ~ChildProcess() override;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Starts command[0] (looked up in PATH when it has no slash) with the remaining arguments.
    void start(const QStringList &command, OpenMode mode = ReadWrite);

    // Asks the program to end (SIGTERM) and waits for it; kills it when it has not ended in time.
    // Says whether it had ended by itself or on the request.
    bool endAndWait(int milliseconds = 10000);
};

struct CommandResult {
    int exitCode = -1; // -1 when the program did not start or did not end normally in time
    QByteArray output; // what it wrote, on the channels that `channels` keeps
};

// Runs a program to its end, without a shell. By default its standard output and error come back
// together; QProcess::SeparateChannels keeps standard output alone.
CommandResult runCommand(const QStringList &command,
    QProcess::ProcessChannelMode channels = QProcess::MergedChannels, int timeoutMilliseconds = 600000);
