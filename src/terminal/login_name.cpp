#include "terminal/login_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace terminal {
namespace {

// Room enough for any entry; beyond it the user id stands in.
constexpr std::size_t kMostRoom = std::size_t{1} << 20;

}  // namespace

std::string login_name() {
  const uid_t user = getuid();
  const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
  passwd entry{};
  passwd* found = nullptr;
  // A directory service may need more room than the system suggests.
  while (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < kMostRoom) {
    buffer.resize(buffer.size() * 2);
  }
  if (found == nullptr || found->pw_name == nullptr) return std::to_string(user);
  return found->pw_name;
}

}  // namespace terminal
