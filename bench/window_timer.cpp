// Starts a program on the X display and says, from the moment it was started, when its main window was
// mapped and when the window's content came to rest (the last change that was more than a caret blink or
// a clock tick), as an operator sees it. Used by bench/start_and_memory.sh.
//
//   window_timer [--watch-ms=2500] -- program [arguments...]
//
// Prints "mapped_ms=... content_ms=... mapped_cpu_ms=... content_cpu_ms=..." and stops the program; the
// CPU figures are the program's process CPU clock (every thread, ended ones too) at those two moments.
#include "WindowPixels.h"

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time the process has used so far, all its threads together; -1 when it cannot be read.
double processCpuMs(clockid_t clock)
{
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0)
        return -1;
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Frame
{
    double ms;
    double cpuMs;
    std::vector<uint8_t> pixels;
};

struct Mapped
{
    xcb_window_t window = 0;
    uint16_t width = 0;
    uint16_t height = 0;
};

// Waits for the first top-level window of a useful size to be mapped.
Mapped waitForMap(xcb_connection_t* c, double timeoutMs, Clock::time_point start, double& mappedMs)
{
    pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (msSince(start) < timeoutMs) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                const double at = msSince(start);
                xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, m->window), nullptr);
                if (g && !m->override_redirect && g->width >= 200 && g->height >= 200) {
                    Mapped out{m->window, g->width, g->height};
                    mappedMs = at;
                    free(g);
                    free(e);
                    return out;
                }
                free(g);
            }
            free(e);
        }
        poll(&pfd, 1, 5);
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    double watchMs = 2500;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strncmp(argv[first], "--watch-ms=", 11) == 0)
            watchMs = std::atof(argv[first] + 11);
        else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: window_timer [--watch-ms=N] -- program [arguments...]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "window_timer: no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    clockid_t cpuClock = CLOCK_PROCESS_CPUTIME_ID;
    if (clock_getcpuclockid(child, &cpuClock) != 0)
        cpuClock = clockid_t(-1);
    double mappedMs = -1;
    const Mapped m = waitForMap(c, 20000, start, mappedMs);
    const double mappedCpuMs = processCpuMs(cpuClock);
    if (!m.window) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        std::fprintf(stderr, "window_timer: no window was mapped\n");
        return 1;
    }
    // Keep every distinct frame for the watch period; the content is at rest from the first frame after
    // which nothing differs from the final one by more than a caret or a ticking clock (0.5% of the pixels).
    std::vector<Frame> frames;
    while (msSince(start) < mappedMs + watchMs) {
        std::vector<uint8_t> pixels = grab(c, m.window, 0, m.width, m.height);
        if (!pixels.empty() && (frames.empty() || pixels != frames.back().pixels))
            frames.push_back({msSince(start), processCpuMs(cpuClock), std::move(pixels)});
        usleep(2000);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(c);
    if (frames.empty()) {
        std::fprintf(stderr, "window_timer: the window could not be read\n");
        return 1;
    }
    const size_t allowed = size_t(m.width) * m.height / 200;
    double contentMs = frames.back().ms;
    double contentCpuMs = frames.back().cpuMs;
    for (size_t i = frames.size(); i-- > 0;) {
        if (differingPixels(frames[i].pixels, frames.back().pixels) > allowed)
            break;
        contentMs = frames[i].ms;
        contentCpuMs = frames[i].cpuMs;
    }
    std::printf("mapped_ms=%.1f content_ms=%.1f mapped_cpu_ms=%.1f content_cpu_ms=%.1f\n", mappedMs, contentMs,
                mappedCpuMs, contentCpuMs);
    return 0;
}
