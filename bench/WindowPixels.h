#pragma once

// What the X clients of the benchmarks read of a window: its pixels, and how many differ between two frames.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// The pixels of a band of the window from row y, or empty while it cannot be read.
inline std::vector<uint8_t> grab(xcb_connection_t* c, xcb_window_t w, int16_t y, uint16_t width, uint16_t height)
{
    auto cookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, y, width, height, ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, nullptr);
    if (!reply)
        return {};
    const uint8_t* data = xcb_get_image_data(reply);
    std::vector<uint8_t> out(data, data + xcb_get_image_data_length(reply));
    free(reply);
    return out;
}

// Pixels (4 bytes each) that differ between two frames of the same size.
inline size_t differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size())
        return a.size() / 4 + b.size() / 4;
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        n += std::memcmp(&a[i], &b[i], 3) != 0;
    return n;
}
