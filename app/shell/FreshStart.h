#pragma once

#include <string>
#include <vector>

namespace tarnwick {

// Set in the environment of a start that follows a sign-in (SignInRestart): it never restarts itself.
inline constexpr const char* kStartedAfterSignInMark = "TARNWICK_STARTED_AFTER_SIGN_IN";

// The descriptors open in this process, as numbers.
std::vector<int> openDescriptors();

// Replaces the process with a fresh start of the same program and arguments, marked as a start after a
// sign-in; returns only on failure. Every object must be gone by then. The browser engine leaves
// descriptors open that are not closed on exec, and its helper processes (the only child processes
// left) live while their other ends are open: the new start gets only the descriptors in `inherited`
// (those this process was started with), and the helpers, which end once theirs are closed, are
// waited for (ended after 5 s) so that none is left behind unreaped.
void startAfresh(const std::vector<std::string>& arguments, const std::vector<int>& inherited);

}  // namespace tarnwick
