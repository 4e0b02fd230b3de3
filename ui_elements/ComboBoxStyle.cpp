/*
 * Holds the theme's combo-box row values; preparation also caches the check-mark image's pixel
 * size for row layout.
 */
#include "ComboBoxStyle.h"

#include <QPixmap>

namespace Corvel {

ComboBoxStyle::ComboBoxStyle(QWidget* parent)
    : PropertyProviderBase(parent)
{
}

ComboBoxStyle::~ComboBoxStyle() = default;

void ComboBoxStyle::Prepare()
{
    PropertyProviderBase::Prepare();
    m_checkIconSize = QPixmap(m_checkIcon).size();
}

} // namespace Corvel
