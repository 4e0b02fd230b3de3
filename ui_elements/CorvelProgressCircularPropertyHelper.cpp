/*
 * Adds nothing to the shared progress helper but its starting groove thickness, passed on to the
 * base.
 */
#include "CorvelProgressCircularPropertyHelper.h"

namespace Corvel {

CorvelProgressCircularPropertyHelper::CorvelProgressCircularPropertyHelper(QWidget* parent)
    : CorvelProgressPropertyHelperBase(parent, 2)
{
}

CorvelProgressCircularPropertyHelper::~CorvelProgressCircularPropertyHelper() = default;

} // namespace Corvel
