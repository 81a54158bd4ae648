// A program that a probe starts and watches: its CPU time and wake-ups from /proc while it runs,
// its peak memory once it has ended.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ChildProcess
{
public:
    // Starts the program arguments[0] (looked up in PATH when it has no slash). With talk, its
    // standard input and output are pipes to the probe; otherwise its standard output goes to the
    // probe's standard error, so that only the probe's own rows reach bench/run.
    ChildProcess(const std::vector<std::string> &arguments, bool talk);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return m_pid; }

    // The next line the child writes, without its line break; nothing once its output has ended.
    std::optional<std::string> readLine();
    void closeInput();

    // Asks the child to end (SIGTERM) and waits for it. Returns its peak resident memory in KiB.
    long terminate();
    // Waits for the child to end by itself. Returns its peak resident memory in KiB.
    long wait();
    bool exitedCleanly() const { return m_cleanExit; }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_pending;
    bool m_cleanExit = false;
};

// What all threads of a process have run so far.
struct TaskActivity {
    std::uint64_t cpuNanoseconds = 0; // time on a CPU, from each thread's schedstat
    std::uint64_t contextSwitches
        = 0; // voluntary and involuntary: a sleeping thread woke at least this often
};

TaskActivity taskActivity(pid_t pid);

// CLOCK_MONOTONIC in seconds.
double monotonicSeconds();

void sleepSeconds(double seconds);
