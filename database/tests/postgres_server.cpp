#include "database/tests/postgres_server.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace database::testing {
namespace {

const std::filesystem::path PackageRoot = "/usr/lib/postgresql";
constexpr const char* SuperUser = "gdl";

// The newest installed major version's bin folder.
std::filesystem::path FindBinaries() {
  std::filesystem::path best;
  int best_version = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(PackageRoot, error)) {
    const int version = std::atoi(entry.path().filename().c_str());
    const auto bin = entry.path() / "bin";
    if (version > best_version && std::filesystem::exists(bin / "initdb") &&
        std::filesystem::exists(bin / "pg_ctl")) {
      best = bin;
      best_version = version;
    }
  }
  return best;
}

// initdb refuses to run as root: the cluster then belongs to an
// unprivileged account.
const passwd* ServerAccount() {
  if (geteuid() != 0) return nullptr;
  for (const char* name : {"postgres", "nobody"}) {
    if (const passwd* account = getpwnam(name)) return account;
  }
  throw std::runtime_error("running as root, and neither postgres nor nobody exists");
}

// Runs a server program as the server's account, its output appended to `log`;
// a failure throws with the log's text.
void Run(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
  const passwd* account = ServerAccount();
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (child == 0) {
    if (account != nullptr && (setgroups(0, nullptr) != 0 || setgid(account->pw_gid) != 0 ||
                               setuid(account->pw_uid) != 0)) {
      _exit(126);
    }
    // Opened as the account, so the server can append its own log to it.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    throw std::runtime_error(arguments[0] + " failed:\n" + text.str());
  }
}

}  // namespace

std::unique_ptr<PostgresServer> PostgresServer::Start(std::string& why_not) {
  const std::filesystem::path binaries = FindBinaries();
  if (binaries.empty()) {
    why_not = "PostgreSQL tests skipped: no server binaries in " + PackageRoot.string() +
              "/*/bin (install Debian's postgresql package)";
    return nullptr;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "gdl-postgres-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  }
  std::unique_ptr<PostgresServer> server(new PostgresServer(binaries, pattern));
  if (const passwd* account = ServerAccount()) {
    if (chown(pattern.c_str(), account->pw_uid, account->pw_gid) != 0) {
      throw std::system_error(errno, std::generic_category(), "chown " + pattern);
    }
  }
  const auto data = server->folder_ / "data";
  const auto log = server->folder_ / "server.log";
  Run({(binaries / "initdb").string(), "-D", data.string(), "-U", SuperUser, "--auth=trust",
       "--no-sync", "--no-locale", "-E", "UTF8"},
      log);
  // No TCP at all: the socket in the private folder is the only way in.
  Run({(binaries / "pg_ctl").string(), "-D", data.string(), "-w", "-s", "-l", log.string(), "-o",
       "-k " + server->folder_.string() + " -c listen_addresses='' -c fsync=off", "start"},
      log);
  return server;
}

PostgresServer::PostgresServer(std::filesystem::path binaries, std::filesystem::path folder)
    : binaries_(std::move(binaries)), folder_(std::move(folder)) {}

PostgresServer::~PostgresServer() {
  const auto data = folder_ / "data";
  if (std::filesystem::exists(data / "postmaster.pid")) {
    try {
      Run({(binaries_ / "pg_ctl").string(), "-D", data.string(), "-m", "immediate", "-w", "-s",
           "stop"},
          folder_ / "server.log");
    } catch (const std::exception&) {
      // The folder goes anyway; a server left behind has lost its socket.
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string PostgresServer::ConnectionString(const std::string& database) const {
  return "host=" + folder_.string() + " user=" + SuperUser + " dbname=" + database;
}

}  // namespace database::testing
