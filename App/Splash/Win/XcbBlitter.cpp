#include "XcbBlitter_p.h"

#include <QImage>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace App {

struct XcbBlitter::Impl
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    std::uint8_t depth = 0;
    std::size_t maxRequestBytes = 0;
};

XcbBlitter::XcbBlitter(std::uint32_t window) : m_impl(std::make_unique<Impl>())
{
    Impl& d = *m_impl;
    d.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(d.connection))
        return;
    d.window = window;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(d.connection, xcb_get_geometry(d.connection, window), nullptr);
    if (!geometry)
        return;
    d.depth = geometry->depth;
    std::free(geometry);
    d.gc = xcb_generate_id(d.connection);
    xcb_create_gc(d.connection, d.gc, window, 0, nullptr);
    // The length is counted in four-byte units and includes the request's own header.
    d.maxRequestBytes = std::size_t{xcb_get_maximum_request_length(d.connection)} * 4;
}

XcbBlitter::~XcbBlitter()
{
    if (m_impl->gc)
        xcb_free_gc(m_impl->connection, m_impl->gc);
    xcb_disconnect(m_impl->connection);
}

bool XcbBlitter::IsValid() const { return m_impl->gc != 0; }

bool XcbBlitter::Put(const QImage& frame)
{
    const Impl& d = *m_impl;
    if (!IsValid())
        return false;
    if (frame.isNull())
        return xcb_connection_has_error(d.connection) == 0;
    constexpr std::size_t headerBytes = 24;
    const auto rowBytes = static_cast<std::size_t>(frame.bytesPerLine());
    // A whole frame is far larger than the core protocol's request limit: send bands of rows.
    const int rowsPerRequest = static_cast<int>(std::max<std::size_t>(1, (d.maxRequestBytes - headerBytes) / rowBytes));
    for (int y = 0; y < frame.height(); y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, frame.height() - y);
        xcb_put_image(d.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, d.window, d.gc, static_cast<std::uint16_t>(frame.width()),
                      static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(y), 0, d.depth,
                      static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(rows)), frame.constScanLine(y));
    }
    xcb_flush(d.connection);
    // Errors (a window gone, a depth that does not match) arrive as events nobody waits for.
    while (xcb_generic_event_t* event = xcb_poll_for_event(d.connection))
        std::free(event);
    return xcb_connection_has_error(d.connection) == 0;
}

} // namespace App
