#pragma once

#include "Proc/ProcSettingsExport.h"

#include <string>

namespace Proc {

// Base of every parameter record. It holds no data; records are told apart by their
// dynamic type and their class id.
class PROC_SETTINGS_EXPORT Settings
{
public:
    virtual const std::string& GetClassId() const = 0;
    virtual ~Settings();
    // A new copy, owned by the caller.
    virtual Settings* Clone() const = 0;
    // Throws std::bad_cast when the other record is of another type.
    virtual bool IsEqualTo(const Settings& other) const = 0;
    // Unknown emptiness counts as "the effect does something".
    virtual bool IsEmpty() const;
    // Text form of the record; records of this library have none, so this does nothing.
    virtual void Deserialize(const std::string& text);

protected:
    Settings() = default;
    Settings(const Settings&) = default;
    Settings& operator=(const Settings&) = default;
};

// The class id, clone and dynamic-type-checked equality that every record R shares.
// R provides CLASS_ID and operator==. Records declare copy operations and no moves,
// so moving a record copies it.
template <class R, class Base = Settings>
class PROC_SETTINGS_EXPORT SettingsRecord : public Base
{
public:
    const std::string& GetClassId() const override { return R::CLASS_ID; }
    Settings* Clone() const override { return new R(static_cast<const R&>(*this)); }
    bool IsEqualTo(const Settings& other) const override
    {
        return static_cast<const R&>(*this) == dynamic_cast<const R&>(other);
    }

protected:
    using Base::Base;
    SettingsRecord() = default;
    SettingsRecord(const SettingsRecord&) = default;
    SettingsRecord& operator=(const SettingsRecord&) = default;
};

} // namespace Proc
