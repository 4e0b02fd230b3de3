#pragma once

#include "ApplicationExport.h"

#include <QString>

// Rich-text explanations shown when hardware video acceleration on an NVIDIA graphics card is not
// available, each ending in a link to url. The link's style is the application object's dynamic
// property "linkStyle" (none when it is not set). Both values are HTML-escaped into the link's
// attributes. Translated in the context "SharedMessages".
APPLICATION_EXPORT QString GetGPUNeedSetupDriverMessage(const QString& url);
APPLICATION_EXPORT QString GetGPUUnsupportedDriverMessage(const QString& url);
