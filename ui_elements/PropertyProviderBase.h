#pragma once

#include "CorvelElementsExport.h"

#include <QWidget>

namespace Corvel {

// A hidden helper widget that carries style-sheet values (qproperty-Name: value) into a widget
// that paints itself. Each helper declares its own meta-object, so a theme addresses it by the
// helper's class name; this base deliberately has none.
class CORVEL_ELEMENTS_EXPORT PropertyProviderBase : public QWidget
{
public:
    explicit PropertyProviderBase(QWidget* parent);
    ~PropertyProviderBase() override;

    // Re-applies the style to this helper and hides it; afterwards the properties hold what the
    // matching style-sheet rules set (their defaults where no rule matches).
    void Prepare();
};

} // namespace Corvel
