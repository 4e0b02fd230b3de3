/*
 * A QCheckBox under its own type; its constructor only passes the parent on.
 */
#include "Kaleon/CheckBoxEmu.h"

namespace Kaleon {

CheckBoxEmu::CheckBoxEmu(QWidget* parent) : QCheckBox(parent) {}

CheckBoxEmu::~CheckBoxEmu() = default;

} // namespace Kaleon
