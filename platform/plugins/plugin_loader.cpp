#include "platform/plugins/plugin_loader.h"

#include <dlfcn.h>

#include <system_error>

namespace platform {

namespace {

// dlerror() names the first library that is missing before its reason:
// "libsigrok.so.4: cannot open shared object file: ...".
std::string MissingLibrary(const char* reason) {
  const std::string_view text = reason ? reason : "";
  const auto colon = text.find(':');
  const std::string_view library = text.substr(0, colon);
  if (colon == std::string_view::npos || library.find(".so") == std::string_view::npos) return "";
  return std::string(library);
}

std::string NeedsPackage(const PluginPart& part, const std::string& library) {
  std::string_view package = part.package;
  for (const auto& other : part.other_packages) {
    if (library.starts_with(other.library)) package = other.package;
  }
  return std::string(part.what) + " needs " + (library.empty() ? "" : library + " from ") +
         "the Debian package " + std::string(package) + " (apt install " + std::string(package) +
         ")";
}

}  // namespace

std::vector<std::filesystem::path> PluginFolders() {
  std::vector<std::filesystem::path> folders;
  std::error_code ignored;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ignored);
  if (!program.empty()) {
    folders.push_back(program.parent_path());
    folders.push_back((program.parent_path() / GDL_PLUGIN_FROM_PROGRAM).lexically_normal());
  }
  folders.emplace_back(GDL_PLUGIN_DIR);
  return folders;
}

const void* LoadPlugin(const PluginPart& part, int version, const void* program_calls,
                       const std::vector<std::filesystem::path>& folders, std::string& error) {
  for (const auto& folder : folders) {
    const auto place = folder / part.file;
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(place, ignored)) continue;
    void* plugin = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
      error = NeedsPackage(part, MissingLibrary(dlerror()));
      return nullptr;
    }
    auto entry = reinterpret_cast<PluginEntry>(dlsym(plugin, kPluginEntryName));
    const void* table = entry ? entry(version, program_calls) : nullptr;
    if (!table) {
      error =
          std::string(part.what) + ": " + place.string() +
          " is not a plugin of this build of gdl (install the program and its plugins together)";
      dlclose(plugin);
      return nullptr;
    }
    return table;
  }
  std::string looked;
  for (const auto& folder : folders) looked += (looked.empty() ? "" : ", ") + folder.string();
  error = std::string(part.what) + " is not installed: " + std::string(part.file) +
          " is in none of " + looked + " (it comes with gdl, and needs the Debian package " +
          std::string(part.package) + ")";
  return nullptr;
}

}  // namespace platform
