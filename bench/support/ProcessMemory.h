#pragma once

#include <cstdio>
#include <map>
#include <vector>

#include <QString>

namespace tarnwick::bench {

// What a process and every process it started hold, from /proc/PID/smaps: the proportional set
// size with what of it is swapped out (SwapPss, so that a machine short of memory does not make the
// figure smaller), by kind of mapping and by mapping.
struct ProcessMemory {
  double residentKB = 0;
  double swappedKB = 0;
  int processes = 0;
  // Kind ("fonts", "GL stack", "Qt libraries", …) to kB, resident and swapped together.
  std::map<QString, double> byKind;
  // "process: mapping" to kB, resident and swapped together.
  std::map<QString, double> byMapping;

  double totalMB() const { return (residentKB + swappedKB) / 1024.0; }
};

// `program` is the path of the process's executable, which gets a kind of its own.
ProcessMemory measureProcessTree(qint64 pid, const QString& program);

// Writes the kinds, largest first, and the `largest` largest mappings, under a line naming `label`.
void printBreakdown(std::FILE* out, const char* label, const ProcessMemory& memory, int largest = 12);

}  // namespace tarnwick::bench
