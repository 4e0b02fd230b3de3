/*
 * Only forwards the parent to PropertyProviderBase; colour and thickness defaults sit in the
 * member initialisers.
 */
#include "CorvelFadeOverlayPropertyHelper.h"

namespace Corvel {

CorvelFadeOverlayPropertyHelper::CorvelFadeOverlayPropertyHelper(QWidget* parent)
    : PropertyProviderBase(parent)
{
}

CorvelFadeOverlayPropertyHelper::~CorvelFadeOverlayPropertyHelper() = default;

} // namespace Corvel
