// The optional parts (the window, the signal sources, the pdf sink, the
// terminal's pictures, the PostgreSQL backend) and the screen snapshots' PNG
// writer are plugins the program loads only when it is asked for one, so a
// run without them never maps their libraries. A plugin exports one C
// function, kPluginEntryName; the program hands it the calls it may make back
// (or nothing) and receives the part's table of plain functions. Nothing of
// the program is exported to a plugin.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using PluginEntry = const void* (*)(int version, const void* program_calls);
inline constexpr char kPluginEntryName[] = "gdl_plugin_table";

#define GDL_PLUGIN_ENTRY extern "C" [[gnu::visibility("default")]] const void* gdl_plugin_table

// A library a plugin needs that comes in another package than its main one.
struct LibraryPackage {
  std::string_view library;  // "libpixman-1.so"
  std::string_view package;  // "libpixman-1-0"
};

struct PluginPart {
  std::string_view file;     // "gdl-sigrok.so"
  std::string_view what;     // what the operator asked for: "--signal sigrok:"
  std::string_view package;  // the Debian package of the main library it needs
  std::span<const LibraryPackage> other_packages = {};
};

// Beside the program, where an installation puts the plugins relative to it,
// then where the installation was meant to go.
std::vector<std::filesystem::path> PluginFolders();

// The part's table, or nothing with `error` one line saying what to install.
// A plugin is kept loaded for the rest of the process: what it made lives in it.
const void* LoadPlugin(const PluginPart& part, int version, const void* program_calls,
                       const std::vector<std::filesystem::path>& folders, std::string& error);

template <typename Table>
const Table* LoadPluginTable(const PluginPart& part, const void* program_calls,
                             std::string& error) {
  return static_cast<const Table*>(
      LoadPlugin(part, Table::kVersion, program_calls, PluginFolders(), error));
}

}  // namespace platform
