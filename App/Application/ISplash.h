#pragma once

#include "ApplicationExport.h"

#include <string>

class QColor;
class QFont;

namespace App {

// The start-up splash screen, implemented by the executable and handed to the application
// object. The framework calls only Hide, possibly more than once.
class APPLICATION_EXPORT ISplash
{
public:
    virtual ~ISplash();
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // UTF-8 text drawn over the animation.
    virtual void SetText(std::string text) = 0;
    virtual void SetTextColor(const QColor& color) = 0;
    virtual void SetTextFont(const QFont& font) = 0;
};

} // namespace App
