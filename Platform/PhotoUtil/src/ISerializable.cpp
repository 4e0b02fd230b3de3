#include "PhotoUtil/ISerializable.h"

namespace PhotoUtil {

ISerializableBase::IPropertyAccess::~IPropertyAccess() = default;

ISerializableBase::~ISerializableBase() = default;

ISerializable::~ISerializable() = default;

bool ISerializable::operator==(const ISerializable& other) const
{
    return GetClassId() == other.GetClassId();
}

} // namespace PhotoUtil
