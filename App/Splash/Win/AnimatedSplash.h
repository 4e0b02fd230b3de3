#pragma once

#include "ISplash.h"

#include <cstdint>
#include <memory>
#include <string>

class QString;

namespace App {

// The start-up splash: a borderless window in the middle of the primary screen that plays the
// GIF found in the resource folder ":/Splash/" until it is hidden, with an optional line of
// text over each frame. The window belongs to the GUI thread (construct and destroy it there);
// a drawing thread of its own puts the frames into the window at the animation's delays, so
// the animation moves while the GUI thread is busy. A process ended by exit() on the thread that
// showed the splash (Qt's, when its X connection breaks) stops and joins the drawing thread before
// anything else exit() runs. Failures are logged and the splash shows less; only a drawing
// thread that cannot be started throws (std::system_error from Show).
class AnimatedSplash : public ISplash
{
public:
    // The text rectangle in window coordinates, right and bottom exclusive.
    AnimatedSplash(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    ~AnimatedSplash() override;

    AnimatedSplash(const AnimatedSplash&) = delete;
    AnimatedSplash& operator=(const AnimatedSplash&) = delete;

    // Does nothing while showing, or once this thread's exit has begun; after Hide, waits for the
    // old thread and restarts at frame 0.
    void Show() override;
    // Never blocks: the drawing thread ends after its current frame.
    void Hide() override;
    // The setters act from the first Show on; the drawing thread uses the value from its next frame.
    void SetText(std::string text) override;
    void SetTextColor(const QColor& color) override;
    void SetTextFont(const QFont& font) override;

    // For tests: the folder whose first GIF later splashes play (":/Splash/" by default).
    static void SetAnimationFolderForTesting(const QString& folder);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
