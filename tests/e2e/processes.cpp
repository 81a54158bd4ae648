/*
 * Starts programs with fork and exec, either to collect their output at once or to keep them
 * running under an object that owns the process. Both routes end in execOrDie, so the child never
 * returns into the test's own code. waitForExit stores the exit code when it reaps the child; from
 * then on the pid is neither waited for nor signalled, as the system may give it to another
 * process.
 */
#include "processes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;

[[noreturn]] void execOrDie(const std::vector<std::string> &arguments)
{
    // Whatever the test starts ends with it, even when the test itself is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when exec failed: _exit skips the exit handlers and stdio buffers copied from
    // the test, and 127 is the shell's code for a command not found.
    _exit(127);
}

} // namespace

bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds deadline)
{
    const auto end = Clock::now() + deadline;
    // The condition is asked before the clock, so even a zero deadline gives it one try.
    while (!done()) {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

CommandResult runCommand(const std::vector<std::string> &arguments)
{
    int output[2];
    if (pipe(output) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execOrDie(arguments);
    }
    // While the parent held this end open, the read loop would never see the end of the output.
    close(output[1]);
    CommandResult result;
    char buffer[65536];
    ssize_t n;
    // Draining the pipe before waitpid matters: a child that fills it would block and never exit.
    while ((n = read(output[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<std::size_t>(n));
    close(output[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ChildProcess::ChildProcess(const std::vector<std::string> &arguments,
    const std::vector<std::string> &environment, const std::string &outputFile)
{
    m_pid = fork();
    if (m_pid == 0) {
        for (const std::string &setting : environment) {
            // Splits at the first equals sign, so "A=b=c" sets A to "b=c".
            const auto equals = setting.find('=');
            setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
        if (!outputFile.empty()) {
            const int file = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(file, STDOUT_FILENO);
            dup2(file, STDERR_FILENO);
            close(file);
        }
        execOrDie(arguments);
    }
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0 && !m_exitCode) {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds deadline)
{
    const auto end = Clock::now() + deadline;
    while (!m_exitCode && m_pid > 0) {
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        // For example, a program ended by SIGKILL (9) gives 137.
        if (done == m_pid)
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else if (Clock::now() >= end)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_exitCode;
}

void ChildProcess::terminate()
{
    if (m_pid > 0 && !m_exitCode) {
        kill(m_pid, SIGTERM);
        // If the program outlasts these ten seconds, m_exitCode stays empty and the destructor
        // kills it.
        waitForExit(std::chrono::seconds(10));
    }
}
