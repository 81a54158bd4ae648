#pragma once

#include <string>
#include <vector>

struct CommandResult {
    int exitCode = -1; // -1 when the command did not end normally
    std::string output; // standard output and standard error together
};

// Runs a program with its arguments (no shell interpretation of them) and waits for it.
CommandResult runCommand(const std::vector<std::string> &arguments);

// False for the placeholder that CMake leaves when it did not find a program.
inline bool programFound(const std::string &path)
{
    return !path.empty() && !path.ends_with("-NOTFOUND");
}
