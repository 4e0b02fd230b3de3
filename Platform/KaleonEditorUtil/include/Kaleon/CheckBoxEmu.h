#pragma once

#include "KaleonEditorUtilExport.h"

#include <QCheckBox>

namespace Kaleon {

// The editor's check box, drawn by the themes (they select it by class).
class KALEON_EDITOR_UTIL_EXPORT CheckBoxEmu : public QCheckBox
{
    Q_OBJECT

public:
    explicit CheckBoxEmu(QWidget* parent = nullptr);
    ~CheckBoxEmu() override;
};

} // namespace Kaleon
