#include "CorvelProgressCircularPropertyHelper.h"

namespace Corvel {

CorvelProgressCircularPropertyHelper::CorvelProgressCircularPropertyHelper(QWidget* parent)
    : PropertyProviderBase(parent)
    , ProgressPropertyValues(2)
{
}

CorvelProgressCircularPropertyHelper::~CorvelProgressCircularPropertyHelper() = default;

} // namespace Corvel
