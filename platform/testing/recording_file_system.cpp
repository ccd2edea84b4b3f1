#include "platform/testing/recording_file_system.h"

#include <fstream>
#include <set>
#include <sstream>

namespace platform::testing {

namespace {

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

RecordingFileSystem::RecordingFileSystem(std::filesystem::path folder)
    : folder_(std::move(folder)), machine_(MachineFileSystem()) {}

void RecordingFileSystem::Arm(const Plan& plan) {
  plan_ = plan;
  calls_.clear();
  names_.clear();
  synced_bytes_.clear();
  open_.clear();
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    if (!entry.is_regular_file()) continue;
    const FileId id = next_id_++;
    names_[entry.path().filename().string()] = id;
    synced_bytes_[id] = Contents(entry.path());
  }
  synced_names_ = names_;
}

std::string RecordingFileSystem::NameOf(const std::filesystem::path& path) const {
  return path.filename().string();
}

std::optional<int> RecordingFileSystem::Begin(std::string call) {
  const long number = static_cast<long>(calls_.size()) + 1;
  if (plan_.crash_after && number > *plan_.crash_after) {
    if (!plan_.keep_unsynced) LoseUnsynced();
    throw Crash{};
  }
  calls_.push_back(std::move(call));
  if (plan_.fail_call && number == *plan_.fail_call) return plan_.error;
  return std::nullopt;
}

void RecordingFileSystem::LoseUnsynced() {
  for (const auto& [handle, id] : open_) machine_.Close(handle);
  open_.clear();
  std::set<std::string> touched;
  for (const auto& [name, id] : names_) touched.insert(name);
  for (const auto& [name, id] : synced_names_) touched.insert(name);
  for (const auto& name : touched) {
    const auto path = folder_ / name;
    const auto synced = synced_names_.find(name);
    if (synced == synced_names_.end()) {
      std::filesystem::remove(path);
    } else {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << synced_bytes_[synced->second];
    }
  }
}

int RecordingFileSystem::Open(const std::filesystem::path& path, OpenMode mode, Handle& handle) {
  if (const auto error = Begin("open " + NameOf(path))) return *error;
  const int result = machine_.Open(path, mode, handle);
  if (result != 0) return result;
  const std::string name = NameOf(path);
  auto known = names_.find(name);
  if (known == names_.end()) {
    // A new file: the disk has none of its bytes until they are synced.
    known = names_.emplace(name, next_id_++).first;
    synced_bytes_[known->second] = "";
  }
  open_[handle] = known->second;
  return 0;
}

int RecordingFileSystem::WriteAt(Handle handle, std::uint64_t offset, std::string_view bytes) {
  std::string name;
  for (const auto& [each, id] : names_)
    if (id == open_[handle]) name = each;
  if (const auto error = Begin("write " + name + " " + std::to_string(bytes.size()) + " at " +
                               std::to_string(offset)))
    return *error;
  return machine_.WriteAt(handle, offset, bytes);
}

int RecordingFileSystem::Sync(Handle handle) {
  const FileId id = open_[handle];
  std::string name;
  for (const auto& [each, file] : names_)
    if (file == id) name = each;
  if (const auto error = Begin("sync " + name)) return *error;
  const int result = machine_.Sync(handle);
  if (result == 0 && !name.empty()) synced_bytes_[id] = Contents(folder_ / name);
  return result;
}

int RecordingFileSystem::Close(Handle handle) {
  if (const auto error = Begin("close")) {
    machine_.Close(handle);
    open_.erase(handle);
    return *error;
  }
  open_.erase(handle);
  return machine_.Close(handle);
}

int RecordingFileSystem::Rename(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  if (const auto error = Begin("rename " + NameOf(from) + " " + NameOf(to))) return *error;
  const int result = machine_.Rename(from, to);
  if (result != 0) return result;
  const auto moved = names_.find(NameOf(from));
  if (moved != names_.end()) {
    names_[NameOf(to)] = moved->second;
    names_.erase(NameOf(from));
  }
  return 0;
}

int RecordingFileSystem::Remove(const std::filesystem::path& path) {
  if (const auto error = Begin("remove " + NameOf(path))) return *error;
  const int result = machine_.Remove(path);
  if (result == 0) names_.erase(NameOf(path));
  return result;
}

int RecordingFileSystem::SyncFolder(const std::filesystem::path& folder) {
  if (const auto error = Begin("sync folder")) return *error;
  const int result = machine_.SyncFolder(folder);
  if (result == 0) synced_names_ = names_;
  return result;
}

int RecordingFileSystem::CheckWritable(const std::filesystem::path& path) {
  if (const auto error = Begin("check " + NameOf(path))) return *error;
  return machine_.CheckWritable(path);
}

int RecordingFileSystem::CheckFolderWritable(const std::filesystem::path& folder) {
  if (const auto error = Begin("check folder")) return *error;
  return machine_.CheckFolderWritable(folder);
}

}  // namespace platform::testing
