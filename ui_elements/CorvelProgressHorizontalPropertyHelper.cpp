#include "CorvelProgressHorizontalPropertyHelper.h"

namespace Corvel {

CorvelProgressHorizontalPropertyHelper::CorvelProgressHorizontalPropertyHelper(QWidget* parent)
    : PropertyProviderBase(parent)
    , ProgressPropertyValues(6)
{
}

CorvelProgressHorizontalPropertyHelper::~CorvelProgressHorizontalPropertyHelper() = default;

} // namespace Corvel
