/*
 * Runs another program through posix_spawnp, if asked with pipes to its standard streams, and
 * reaps it with wait4, whose resource usage gives the peak memory. The constructor sets up the
 * descriptors, readLine cuts the output into lines, and terminate goes through wait, as does the
 * destructor when the child has not been reaped. m_pid tells whether there is still a child to
 * signal or reap. taskActivity reads /proc, so it has to be called before wait, which lets the
 * process's entry there disappear.
 */
#include "child_process.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char **environ;

namespace
{

// The posix_spawn functions return the error number instead of setting errno, so the result itself
// goes to strerror.
void check(int result, const char *what)
{
    if (result != 0)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(result));
}

// The value stays 0 when the file cannot be opened, so a thread that ends between the listing and
// the read adds nothing.
std::uint64_t firstNumberOf(const std::string &path)
{
    std::ifstream file(path);
    std::uint64_t value = 0;
    file >> value;
    return value;
}

std::uint64_t contextSwitchesOf(const std::string &statusPath)
{
    std::ifstream file(statusPath);
    std::string line;
    std::uint64_t total = 0;
    while (std::getline(file, line)) {
        // A match at position 0 is a prefix test, so the first name does not also match inside the
        // second. With 12 voluntary and 3 nonvoluntary switches the total is 15.
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0
            || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
            total += std::stoull(line.substr(line.find(':') + 1));
    }
    return total;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string> &arguments, bool talk)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    if (talk) {
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            throw std::runtime_error("pipe failed");
        // The child carries out these actions in the order they are added, so the ends are
        // duplicated before the originals are closed. If it kept toChild[1] open, it would never
        // see the end of its own input.
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        for (const int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
            posix_spawn_file_actions_addclose(&actions, end);
    } else {
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    }
    const int result = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    check(result, arguments[0].c_str());
    if (talk) {
        close(toChild[0]);
        // While the probe held this write end, readLine would never see the child's output end.
        close(fromChild[1]);
        m_input = toChild[1];
        m_output = fromChild[0];
    }
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0)
        terminate();
    closeInput();
    if (m_output >= 0)
        close(m_output);
}

std::optional<std::string> ChildProcess::readLine()
{
    for (;;) {
        // One read may bring several lines or part of one. After "a\nb" the call returns "a", and
        // "b" stays in m_pending until its line break arrives.
        const std::size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return line;
        }
        char buffer[4096];
        const ssize_t count = m_output < 0 ? 0 : read(m_output, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return std::nullopt;
        m_pending.append(buffer, static_cast<std::size_t>(count));
    }
}

void ChildProcess::closeInput()
{
    if (m_input >= 0)
        close(m_input);
    m_input = -1;
}

long ChildProcess::terminate()
{
    // After wait, m_pid is -1, and kill with -1 would signal every process the user may signal.
    if (m_pid > 0)
        kill(m_pid, SIGTERM);
    return wait();
}

long ChildProcess::wait()
{
    if (m_pid <= 0)
        return 0;
    int status = 0;
    rusage usage {};
    while (wait4(m_pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    m_pid = -1;
    m_cleanExit = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return usage.ru_maxrss;
}

TaskActivity taskActivity(pid_t pid)
{
    TaskActivity activity;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *directory = opendir(tasks.c_str());
    if (!directory)
        return activity;
    while (const dirent *entry = readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string task = tasks + '/' + entry->d_name;
        activity.cpuNanoseconds += firstNumberOf(task + "/schedstat");
        activity.contextSwitches += contextSwitchesOf(task + "/status");
    }
    closedir(directory);
    return activity;
}

double monotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void sleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
