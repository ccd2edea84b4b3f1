#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace platform {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  FilesTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("gdl-files-" + std::to_string(::getpid()))),
        files_(folder_) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "TEN.DAT", std::ios::binary) << "0123456789";
    std::ofstream(folder_ / "EMPTY.DAT", std::ios::binary);
    std::filesystem::create_directory(folder_ / "FOLDER.DAT");
    // A pipe under a file's name must not hold a look or a read up.
    ::mkfifo((folder_ / "PIPE.DAT").c_str(), 0600);
  }
  ~FilesTest() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  Files files_;
};

// A look says what ReadFailure and Exists say, the size, and the first bytes,
// all from one open.
TEST_F(FilesTest, ALookShowsTheStateSizeAndFirstBytes) {
  struct Case {
    const char* name;
    std::size_t head_bytes;
    int failure;
    bool exists;
    std::uint64_t size;
    std::optional<std::string> head;
  };
  const Case cases[] = {
      {"TEN.DAT", 4, 0, true, 10, "0123"},
      {"TEN.DAT", 20, 0, true, 10, "0123456789"},
      {"TEN.DAT", 0, 0, true, 10, ""},
      {"EMPTY.DAT", 9, 0, true, 0, ""},
      {"MISSING.DAT", 9, ENOENT, false, 0, std::nullopt},
      {"FOLDER.DAT", 9, EISDIR, false, 0, std::nullopt},
      {"PIPE.DAT", 9, 0, false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.head_bytes));
    const FileLook look = files_.Look(c.name, c.head_bytes);
    EXPECT_EQ(look.failure, c.failure);
    EXPECT_EQ(look.failure, files_.ReadFailure(c.name));
    EXPECT_EQ(look.exists, c.exists);
    EXPECT_EQ(look.exists, files_.Exists(c.name));
    EXPECT_EQ(look.size, c.size);
    EXPECT_EQ(look.head, c.head);
  }
}

// Records are whole or nothing; only a regular file has any.
TEST_F(FilesTest, RecordsAndWholeFilesComeOnlyFromRegularFiles) {
  struct Case {
    const char* name;
    std::size_t length;
    long record;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"TEN.DAT", 3, 1, "012"},           {"TEN.DAT", 3, 3, "678"},
      {"TEN.DAT", 3, 4, std::nullopt},    {"TEN.DAT", 3, 0, std::nullopt},
      {"TEN.DAT", 0, 1, std::nullopt},    {"TEN.DAT", 10, 1, "0123456789"},
      {"EMPTY.DAT", 3, 1, std::nullopt},  {"MISSING.DAT", 3, 1, std::nullopt},
      {"FOLDER.DAT", 3, 1, std::nullopt}, {"PIPE.DAT", 3, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.record));
    EXPECT_EQ(files_.ReadRecord(c.name, c.length, c.record), c.bytes);
  }
  EXPECT_EQ(files_.RecordCount("TEN.DAT", 3), 3);
  EXPECT_EQ(files_.RecordCount("FOLDER.DAT", 3), 0);
  EXPECT_EQ(files_.ReadAll("TEN.DAT"), "0123456789");
  EXPECT_EQ(files_.ReadAll("EMPTY.DAT"), "");
  for (const char* name : {"MISSING.DAT", "FOLDER.DAT", "PIPE.DAT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(files_.ReadAll(name), std::nullopt);
  }
}

}  // namespace
}  // namespace platform
