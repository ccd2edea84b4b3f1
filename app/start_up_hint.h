// What to do when the program could not start on its folder: the program
// says what failed in its own words; this says why, in the operator's.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// "" when the folder is not the cause, else the cause and what to do about it.
std::string StartUpHint(const std::filesystem::path& folder, int exit_status);

}  // namespace app
