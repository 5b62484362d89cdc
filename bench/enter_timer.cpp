// Presses Enter in a window on the X display and says how long until the log's rows in it changed, as an
// operator sees the new row come. Used by bench/real_window.py for the Enter that logs.
//
//   enter_timer --window=ID [--rows=0.45,0.88] [--timeout-ms=2000]
//
// --rows: the band of the window's height that holds the log's rows (fractions from its top). The key goes
// to the window as a synthetic key event, so no window manager or focus change is needed. Prints
// "row_ms=..." (or "row_ms=-1" when nothing changed in time).
#include "WindowPixels.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr xcb_keysym_t kReturn = 0xff0d;

// The key code the display gives the Return key, or 0.
xcb_keycode_t returnKeycode(xcb_connection_t* c)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t found = 0;
    for (int k = 0; k < count && !found; ++k)
        for (int s = 0; s < map->keysyms_per_keycode; ++s)
            if (syms[k * map->keysyms_per_keycode + s] == kReturn)
                found = xcb_keycode_t(setup->min_keycode + k);
    free(map);
    return found;
}

void sendKey(xcb_connection_t* c, xcb_window_t root, xcb_window_t w, xcb_keycode_t code, bool press)
{
    xcb_key_press_event_t e{};
    e.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    e.detail = code;
    e.time = XCB_CURRENT_TIME;
    e.root = root;
    e.event = w;
    e.child = XCB_NONE;
    e.same_screen = 1;
    xcb_send_event(c, 0, w, press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&e));
}

} // namespace

int main(int argc, char** argv)
{
    xcb_window_t window = 0;
    double top = 0.45;
    double bottom = 0.88;
    double timeoutMs = 2000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--window=", 9) == 0)
            window = xcb_window_t(std::strtoul(argv[i] + 9, nullptr, 0));
        else if (std::strncmp(argv[i], "--rows=", 7) == 0)
            std::sscanf(argv[i] + 7, "%lf,%lf", &top, &bottom);
        else if (std::strncmp(argv[i], "--timeout-ms=", 13) == 0)
            timeoutMs = std::atof(argv[i] + 13);
    }
    if (!window || top < 0 || bottom > 1 || top >= bottom) {
        std::fprintf(stderr, "usage: enter_timer --window=ID [--rows=TOP,BOTTOM] [--timeout-ms=N]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "enter_timer: no X display\n");
        return 2;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    const xcb_keycode_t code = returnKeycode(c);
    if (!g || !code) {
        std::fprintf(stderr, "enter_timer: no such window, or no Return key\n");
        return 1;
    }
    const auto y = int16_t(g->height * top);
    const auto height = uint16_t(g->height * (bottom - top));
    const uint16_t width = g->width;
    const xcb_window_t root = g->root;
    free(g);
    const std::vector<uint8_t> before = grab(c, window, y, width, height);
    const size_t allowed = size_t(width) * height / 500; // a caret's blink is not a row

    const Clock::time_point start = Clock::now();
    sendKey(c, root, window, code, true);
    sendKey(c, root, window, code, false);
    xcb_flush(c);
    double rowMs = -1;
    for (;;) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ms > timeoutMs)
            break;
        const std::vector<uint8_t> now = grab(c, window, y, width, height);
        if (!now.empty() && differingPixels(before, now) > allowed) {
            rowMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        usleep(500);
    }
    xcb_disconnect(c);
    std::printf("row_ms=%.1f\n", rowMs);
    return 0;
}
