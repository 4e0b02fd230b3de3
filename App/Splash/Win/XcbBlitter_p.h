#pragma once

#include <cstdint>
#include <memory>

class QImage;

namespace App {

// Puts frames into an X window over a connection of its own, so that a thread other than the
// GUI thread can draw while the GUI thread is busy. Used only by that one thread.
class XcbBlitter
{
public:
    explicit XcbBlitter(std::uint32_t window);
    ~XcbBlitter();

    XcbBlitter(const XcbBlitter&) = delete;
    XcbBlitter& operator=(const XcbBlitter&) = delete;

    // False when the display or the window cannot be reached.
    bool IsValid() const;
    // The frame must be QImage::Format_RGB32; it is clipped by the window. False once the
    // connection is lost (the server went away): nothing shows from then on.
    bool Put(const QImage& frame);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
