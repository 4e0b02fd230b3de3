/*
 * Construction only sets the parent; Prepare repolishes the helper so matching qproperty rules
 * land, then hides it.
 */
#include "PropertyProviderBase.h"

#include "Widgets/Repolish.h"

namespace Corvel {

PropertyProviderBase::PropertyProviderBase(QWidget* parent)
    : QWidget(parent)
{
}

PropertyProviderBase::~PropertyProviderBase() = default;

void PropertyProviderBase::Prepare()
{
    Util::repolishWidget(this);
    hide();
}

} // namespace Corvel
