/*
 * Implements the interface's static helpers: null-aware comparison of single effects and of lists,
 * lookup by a record's class id, and conversion of a list to const pointers. The settings header
 * supplies the full record type whose class id is read.
 */
#include "IEffectSettings.h"

#include "Proc/Settings.h"

namespace PhotoCore {

IEffectSettings::~IEffectSettings() = default;

bool IEffectSettings::Equals(const std::shared_ptr<const IEffectSettings>& a,
                             const std::shared_ptr<const IEffectSettings>& b)
{
    // Pointer identity is checked first, so two empty pointers, or two pointers to one object, are
    // equal without calling the comparison.
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return *a == *b;
}

bool IEffectSettings::Equal(const std::vector<std::shared_ptr<const IEffectSettings>>& x,
                            const std::vector<std::shared_ptr<const IEffectSettings>>& y)
{
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Stops at the first unequal pair; two empty lists are equal.
        if (!Equals(x[i], y[i]))
            return false;
    }
    return true;
}

namespace {

template <class Pointer>
Pointer FindByRecordClass(const std::vector<Pointer>& list, const std::string& classId)
{
    for (const Pointer& entry : list) {
        // Lists read from a tree may hold empty entries; they match nothing.
        if (entry && entry->GetEffectSettings().GetClassId() == classId)
            return entry;
    }
    return {};
}

} // namespace

std::shared_ptr<const IEffectSettings> IEffectSettings::Find(const std::vector<std::shared_ptr<const IEffectSettings>>& list,
                                                             const std::string& classId)
{
    return FindByRecordClass(list, classId);
}

std::shared_ptr<IEffectSettings> IEffectSettings::Find(const std::vector<std::shared_ptr<IEffectSettings>>& list,
                                                       const std::string& classId)
{
    return FindByRecordClass(list, classId);
}

std::vector<std::shared_ptr<const IEffectSettings>>
IEffectSettings::ToConstList(const std::vector<std::shared_ptr<IEffectSettings>>& list)
{
    // The new vector's pointers share ownership of the same objects; nothing is cloned.
    return std::vector<std::shared_ptr<const IEffectSettings>>(list.begin(), list.end());
}

} // namespace PhotoCore
