#include "app/start_up_hint.h"

#include "platform/program_exit.h"

namespace app {

std::string StartUpHint(const std::filesystem::path& folder, int exit_status) {
  if (exit_status != platform::kExitFatalError) return "";
  std::error_code error;
  if (std::filesystem::exists(folder / "REZA.DAT", error)) return "";
  const std::string name = std::filesystem::absolute(folder, error).lexically_normal().string();
  return "REZA.DAT not found in " + name + "; `scripts/prepare-folder.sh " + name +
         "` makes a working folder";
}

}  // namespace app
