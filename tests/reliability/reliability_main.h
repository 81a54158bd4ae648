// The arguments left after GoogleTest has taken its own.
#pragma once

#include <string>
#include <vector>

extern std::vector<std::string> testArguments;
