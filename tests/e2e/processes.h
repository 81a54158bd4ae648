// Other programs run by the tests (servers, tools, the game), and waiting for something to happen.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Asks `done` every 20 ms until it holds or the deadline has passed; says whether it held.
bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds deadline);

// Runs a program, waits for it, and returns what it printed on its standard output.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};
CommandResult runCommand(const std::vector<std::string> &arguments);

// A program started with extra environment settings, its output optionally sent to a file; killed
// if still running when the object goes.
class ChildProcess
{
public:
    ChildProcess(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
        const std::string &outputFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return m_pid; }
    // The exit code once the process has ended within the deadline (128 + signal when a signal
    // ended it); nothing if it is still running.
    std::optional<int> waitForExit(std::chrono::milliseconds deadline);
    // Asks the program to end (SIGTERM) and waits for it.
    void terminate();

private:
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
};
