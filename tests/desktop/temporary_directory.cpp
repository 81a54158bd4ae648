/*
 * Makes a uniquely named directory on construction and deletes it recursively on destruction.
 */
#include "temporary_directory.h"

#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <system_error>

TemporaryDirectory::TemporaryDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quaderflucht-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary directory");
    m_path = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    // Passing an error code keeps remove_all from reporting failures by throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
