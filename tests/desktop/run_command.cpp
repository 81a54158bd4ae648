/*
 * Quotes each argument, joins them into one shell line, runs it through popen and collects the
 * output and exit code. A command that cannot be started yields the default result.
 */
#include "run_command.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace
{

// Single quotes keep every character literal in the shell; a quote itself is closed, escaped
// and reopened.
std::string shellQuoted(const std::string &argument)
{
    std::string quoted = "'";
    for (char c : argument) {
        // The argument it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

} // namespace

CommandResult runCommand(const std::vector<std::string> &arguments)
{
    std::string line;
    for (const std::string &argument : arguments)
        line += shellQuoted(argument) + " ";
    // Left unquoted, so that the shell acts on it.
    line += "2>&1";

    CommandResult result;
    FILE *pipe = popen(line.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer {};
    // Reading to the end before pclose keeps a talkative command from blocking on a full pipe.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    if (status != -1 && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}
