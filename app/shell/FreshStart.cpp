/*
 * Replaces the running program with a new copy of itself through /proc/self/exe. Before that it
 * closes descriptors that are not to be passed on and reaps the child processes, in that order,
 * because the helpers end only once their descriptors are closed.
 */
#include "app/shell/FreshStart.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarnwick {

namespace {

// This process's child processes.
std::vector<pid_t> childProcesses() {
  // The kernel lists children under the thread that started them, so every thread's list is read.
  std::vector<pid_t> children;
  if (DIR* tasks = ::opendir("/proc/self/task")) {
    while (const dirent* task = ::readdir(tasks)) {
      if (task->d_name[0] == '.') continue;
      // A thread can end between the listing and this open; its entry is then skipped.
      std::FILE* list = std::fopen((std::string("/proc/self/task/") + task->d_name + "/children").c_str(), "r");
      if (!list) continue;
      for (long pid = 0; std::fscanf(list, "%ld", &pid) == 1;) children.push_back(pid_t(pid));
      std::fclose(list);
    }
    ::closedir(tasks);
  }
  return children;
}

}  // namespace

std::vector<int> openDescriptors() {
  std::vector<int> descriptors;
  if (DIR* folder = ::opendir("/proc/self/fd")) {
    // Reading the folder opens a descriptor of its own, which is left out because closedir() ends
    // it.
    const int own = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
      char* end = nullptr;
      const long number = std::strtol(entry->d_name, &end, 10);
      // Only names that are numbers throughout count, which drops "." and "..".
      if (end != entry->d_name && *end == '\0' && number != own) descriptors.push_back(int(number));
    }
    ::closedir(folder);
  }
  return descriptors;
}

void startAfresh(const std::vector<std::string>& arguments, const std::vector<int>& inherited) {
  // The list is complete before the first close, so closing cannot disturb the reading of the
  // folder.
  for (const int descriptor : openDescriptors())
    if (std::find(inherited.begin(), inherited.end(), descriptor) == inherited.end()) ::close(descriptor);
  std::vector<pid_t> helpers = childProcesses();
  for (int round = 0; !helpers.empty(); ++round) {
    // 250 rounds of 20 ms make the 5 s; after the kill, waitpid() blocks until each helper is
    // reaped.
    if (round == 250)
      for (const pid_t helper : helpers) ::kill(helper, SIGKILL);
    // Zero means still running. A reaped helper gives its pid and an error gives -1, and both
    // leave the list, so the loop cannot hang on a process that is no longer a child.
    std::erase_if(helpers, [&](pid_t helper) { return ::waitpid(helper, nullptr, round < 250 ? WNOHANG : 0) != 0; });
    if (!helpers.empty()) ::usleep(20'000);
  }
  // The pointers refer into `arguments`, and execv() needs the closing null.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::setenv(kStartedAfterSignInMark, "1", 1);
  ::execv("/proc/self/exe", argv.data());
  // Reached only when execv() failed, as success does not return.
  std::fprintf(stderr, "tarnwick: could not start afresh after the sign-in (%s); start it again\n", std::strerror(errno));
}

}  // namespace tarnwick
