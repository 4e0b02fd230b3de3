/*
 * Plain overloads for pixel-format names; both ignore their options and defer to the generic table
 * conversions.
 */
#include "PixFmtNames.h"

namespace PhotoCore {

void ReadEnumByName(const ReadOptions&, const PropertyTree& tree, Proc::PixFmt& value)
{
    value = ReadEnumByName<Proc::PixFmt>(tree);
}

void WriteEnumByName(const WriteOptions&, Proc::PixFmt value, PropertyTree& tree)
{
    tree = WriteEnumByName(value);
}

} // namespace PhotoCore
