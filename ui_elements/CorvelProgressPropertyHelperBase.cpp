/*
 * Stores the subclass's default groove thickness; the other values start from their member
 * initialisers until a theme sets them.
 */
#include "CorvelProgressPropertyHelperBase.h"

namespace Corvel {

CorvelProgressPropertyHelperBase::CorvelProgressPropertyHelperBase(QWidget* parent, int grooveThickness)
    : PropertyProviderBase(parent)
    , m_grooveThickness(grooveThickness)
{
}

CorvelProgressPropertyHelperBase::~CorvelProgressPropertyHelperBase() = default;

} // namespace Corvel
