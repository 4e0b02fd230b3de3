/*
 * Adds nothing to the shared progress helper but its starting groove thickness, passed on to the
 * base.
 */
#include "CorvelProgressHorizontalPropertyHelper.h"

namespace Corvel {

CorvelProgressHorizontalPropertyHelper::CorvelProgressHorizontalPropertyHelper(QWidget* parent)
    : CorvelProgressPropertyHelperBase(parent, 6)
{
}

CorvelProgressHorizontalPropertyHelper::~CorvelProgressHorizontalPropertyHelper() = default;

} // namespace Corvel
