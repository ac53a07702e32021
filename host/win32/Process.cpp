#include "host/win32/Process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
const int64_t processStartTime = int64_t(std::time(nullptr));
}  // namespace

int64_t HostProcessStartTime() { return processStartTime; }

std::string HostExecutablePath() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return "";
  return std::string(path, static_cast<size_t>(length));
}

std::string HostFolderOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool HostFileReadable(const std::string& path) {
  return !path.empty() && access(path.c_str(), R_OK) == 0;
}

bool HostMoveFileNoReplace(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return false;
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the no-replace rename: check, then move.
  struct stat existing;
  if (lstat(to.c_str(), &existing) == 0) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void HostExitProcess(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
volatile HostCrashHandler crashHandler = nullptr;

void OnFatalSignal(int signalNumber, siginfo_t* info, void*) {
  HostCrashHandler handler = crashHandler;
  if (handler != nullptr) handler(signalNumber, info != nullptr ? info->si_addr : nullptr);
  _exit(1);
}

// A stack of its own, so that a stack overflow can still be reported.
void InstallAlternateStack() {
  static bool installed = false;
  if (installed) return;
  static char stack[64 * 1024];
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = sizeof(stack);
  installed = sigaltstack(&alternate, nullptr) == 0;
}

}  // namespace

void HostInstallCrashHandler(HostCrashHandler handler) {
  crashHandler = handler;
  struct sigaction action{};
  sigemptyset(&action.sa_mask);
  if (handler != nullptr) {
    InstallAlternateStack();
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  } else {
    action.sa_handler = SIG_DFL;
  }
  for (int signalNumber : kFatalSignals) sigaction(signalNumber, &action, nullptr);
}

void HostWriteStdoutSafe(const char* text, size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, text, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text += written;
    length -= static_cast<size_t>(written);
  }
}

void HostExitProcessSafe(int code) { _exit(code); }

void HostSetProgramPriority(int level) {
  // Nice values for the levels -3 .. 3 (lower nice runs sooner).
  static constexpr int kNiceByLevel[] = {19, 10, 5, 0, -5, -10, -15};
  const int nice = (level >= -3 && level <= 3) ? kNiceByLevel[level + 3] : 0;
  setpriority(PRIO_PROCESS, 0, nice);
}
