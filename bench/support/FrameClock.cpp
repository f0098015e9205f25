// Preloaded into the application by tarnwick-idle-memory (LD_PRELOAD) so that its frames can be
// timed from outside: each time a frame is handed to the X server (glXSwapBuffers with OpenGL, an
// image put with the software renderer) it appends one line to the file named by
// TARNWICK_FRAME_CLOCK_FILE: "MONOTONIC_NS PROCESS_CPU_NS", the monotonic clock and the CPU time of
// the whole process (every thread) when the call returned. A frame's time is then the process's CPU
// time between two such lines, as the history scroll measures it on a display.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

int clock_file = -1;
pthread_once_t clock_opened = PTHREAD_ONCE_INIT;

void open_clock_file() {
  const char* path = std::getenv("TARNWICK_FRAME_CLOCK_FILE");
  if (path && *path) clock_file = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

long long nanoseconds(clockid_t clock) {
  struct timespec now;
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void note_frame() {
  pthread_once(&clock_opened, open_clock_file);
  if (clock_file < 0) return;
  char line[64];
  const int length = std::snprintf(line, sizeof line, "%lld %lld\n", nanoseconds(CLOCK_MONOTONIC), nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
  // One write of a short line to a file opened for appending: lines of two threads never mix.
  if (length > 0 && write(clock_file, line, static_cast<size_t>(length)) < 0) return;
}

// The real function of that name, found past this library.
void* next(const char* name) { return dlsym(RTLD_NEXT, name); }

// xcb_void_cookie_t is one unsigned int.
struct FrameClockCookie {
  unsigned int sequence;
};

}  // namespace

extern "C" {

void glXSwapBuffers(void* display, unsigned long drawable) {
  static const auto real = reinterpret_cast<void (*)(void*, unsigned long)>(next("glXSwapBuffers"));
  if (real) real(display, drawable);
  note_frame();
}

FrameClockCookie xcb_shm_put_image(void* c, unsigned int drawable, unsigned int gc, unsigned short total_width,
                                   unsigned short total_height, unsigned short src_x, unsigned short src_y,
                                   unsigned short src_width, unsigned short src_height, short dst_x, short dst_y,
                                   unsigned char depth, unsigned char format, unsigned char send_event,
                                   unsigned int shmseg, unsigned int offset) {
  using put = FrameClockCookie (*)(void*, unsigned int, unsigned int, unsigned short, unsigned short, unsigned short,
                                   unsigned short, unsigned short, unsigned short, short, short, unsigned char,
                                   unsigned char, unsigned char, unsigned int, unsigned int);
  static const auto real = reinterpret_cast<put>(next("xcb_shm_put_image"));
  FrameClockCookie cookie{0};
  if (real)
    cookie = real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y, depth,
                  format, send_event, shmseg, offset);
  note_frame();
  return cookie;
}

}  // extern "C"
