/*
 * Adds up the memory of a process and its descendants from the kernel's smaps text and prints it
 * by category. measureProcessTree starts a recursive walk in which addProcess adds each process to
 * one shared ProcessMemory, with kindOf sorting each mapping into a category. Amounts stay in kB
 * until they are printed as MB.
 */
#include "bench/support/ProcessMemory.h"

#include <algorithm>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarnwick::bench {

namespace {

// The first match wins, so the order of the tests matters: special cases must stand before the
// general ones that would also match them.
QString kindOf(const QString& mapping, const QString& program) {
  static const QStringList fontSuffixes{".ttf", ".otf", ".ttc", ".pfb", ".pcf", ".pcf.gz"};
  static const QStringList glParts{"libLLVM", "/dri/", "libGL", "libEGL", "libglapi", "libgbm", "libdrm",
                                   "libgallium", "mesa_shader_cache", "libxshmfence", "libvulkan"};
  if (mapping.isEmpty() || mapping.startsWith(QLatin1String("[anon"))) return QStringLiteral("anonymous");
  if (mapping == QLatin1String("[heap]")) return QStringLiteral("heap (main arena)");
  if (mapping.startsWith(QLatin1String("[stack"))) return QStringLiteral("stacks");
  if (mapping.startsWith(QLatin1String("["))) return QStringLiteral("kernel pages");
  if (mapping == program) return QStringLiteral("the executable");
  // Stands before the shared memory test, which would otherwise claim such a heap when it is
  // backed by a memfd.
  if (mapping.contains(QLatin1String("JSGCHeap"))) return QStringLiteral("QML's script heap");
  if (mapping.contains(QLatin1String("/fonts/")) ||
      std::any_of(fontSuffixes.begin(), fontSuffixes.end(), [&](const QString& s) { return mapping.endsWith(s); }))
    return QStringLiteral("fonts");
  if (std::any_of(glParts.begin(), glParts.end(), [&](const QString& p) { return mapping.contains(p); }))
    return QStringLiteral("GL stack");
  // Must come before the Qt test: libQt6WebEngineCore contains "libQt6" as well. Likewise, the
  // test for ".so" comes near the end because nearly every library passes it.
  if (mapping.contains(QLatin1String("WebEngine")) || mapping.endsWith(QLatin1String(".pak")) ||
      mapping.endsWith(QLatin1String("icudtl.dat")) || mapping.contains(QLatin1String("v8_context_snapshot")))
    return QStringLiteral("browser engine");
  if (mapping.contains(QLatin1String("libQt6")) || mapping.contains(QLatin1String("/qt6/")))
    return QStringLiteral("Qt libraries");
  if (mapping.startsWith(QLatin1String("/memfd:")) || mapping.startsWith(QLatin1String("/SYSV")) ||
      mapping.startsWith(QLatin1String("/dev/shm")))
    return QStringLiteral("shared memory");
  if (mapping.contains(QLatin1String(".so"))) return QStringLiteral("other libraries");
  return QStringLiteral("other files");
}

void addProcess(qint64 pid, const QString& program, ProcessMemory& memory) {
  QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
  // A process that has ended or may not be read is left out of the count, and its children are not
  // visited.
  if (!smaps.open(QIODevice::ReadOnly)) return;
  ++memory.processes;
  QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
  const QString name = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll().trimmed()) : QString();
  QString mapping;
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    const int colon = line.indexOf(':');
    // A mapping's header ("start-end perms offset dev inode [path]") has no colon in its first word.
    const int space = line.indexOf(' ');
    // In "Pss:   120 kB" the colon precedes the first space, so it is a value. In a header the
    // first colon is the one in the device number, after several spaces.
    if (colon < 0 || (space >= 0 && space < colon)) {
      const QList<QByteArray> words = line.simplified().split(' ');
      // The path is the sixth word onwards, joined again because it may contain spaces. An
      // anonymous mapping has only five words and gets an empty name, which the value lines that
      // follow are then booked under.
      mapping = words.size() > 5 ? QString::fromUtf8(words.mid(5).join(' ')) : QString();
      // The kernel adds this mark once the file is unlinked; without it the name still compares
      // equal to the program's path.
      mapping.remove(QLatin1String(" (deleted)"));
      continue;
    }
    const QByteArray key = line.left(colon);
    // Pss divides each shared page among the processes that map it, so adding it up over the tree
    // does not count a page twice. The exact comparison keeps out keys such as "Pss_Dirty".
    const bool resident = key == "Pss";
    if (!resident && key != "SwapPss") continue;
    // "Pss:   120 kB" is cut to "120 kB" and then to 120.
    const double kilobytes = line.mid(colon + 1).trimmed().split(' ').first().toDouble();
    (resident ? memory.residentKB : memory.swappedKB) += kilobytes;
    memory.byKind[kindOf(mapping, program)] += kilobytes;
    // Segments of one file share a key and add up, as do those of processes with the same name.
    memory.byMapping[name + QStringLiteral(": ") + (mapping.isEmpty() ? QStringLiteral("[anonymous]") : mapping)] +=
        kilobytes;
  }
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  // The kernel lists children under the thread that started them, so looking at the main thread
  // alone would miss some.
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile children(tasks.filePath(task + QStringLiteral("/children")));
    if (!children.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& child : children.readAll().split(' ')) {
      // The list ends in a space, which leaves an empty piece to skip.
      if (!child.trimmed().isEmpty()) addProcess(child.trimmed().toLongLong(), program, memory);
    }
  }
}

std::vector<std::pair<QString, double>> largestFirst(const std::map<QString, double>& values) {
  std::vector<std::pair<QString, double>> sorted(values.begin(), values.end());
  // A map is ordered by its keys, so ordering by size needs this copy.
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return sorted;
}

}  // namespace

ProcessMemory measureProcessTree(qint64 pid, const QString& program) {
  ProcessMemory memory;
  // smaps shows resolved paths, so a symbolic link given as the program would never match. A path
  // that does not exist becomes empty and matches no mapping.
  addProcess(pid, QFileInfo(program).canonicalFilePath(), memory);
  return memory;
}

void printBreakdown(std::FILE* out, const char* label, const ProcessMemory& memory, int largest) {
  std::fprintf(out, "%s: %.1f MB in %d processes (%.1f MB of it swapped out)\n", label, memory.totalMB(),
               memory.processes, memory.swappedKB / 1024.0);
  for (const auto& [kind, kilobytes] : largestFirst(memory.byKind))
    std::fprintf(out, "  %-22s %7.1f MB\n", qPrintable(kind), kilobytes / 1024.0);
  std::fprintf(out, "  largest mappings:\n");
  int shown = 0;
  for (const auto& [mapping, kilobytes] : largestFirst(memory.byMapping)) {
    // Compares before counting up: 12 lets twelve mappings through and stops at the thirteenth,
    // and 0 prints none.
    if (shown++ == largest) break;
    std::fprintf(out, "    %7.1f MB  %s\n", kilobytes / 1024.0, qPrintable(mapping));
  }
}

}  // namespace tarnwick::bench
