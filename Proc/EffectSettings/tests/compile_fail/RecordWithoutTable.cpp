// Must fail to compile: the record has no field table, so its class would save nothing.

#include "EffectSettingsImpl.h"
#include "Proc/Settings.h"

#include <string>

namespace {

class RecordWithoutTable : public Proc::SettingsRecord<RecordWithoutTable>
{
public:
    inline static const std::string CLASS_ID = "TestRecordWithoutTable";
    bool operator==(const RecordWithoutTable&) const { return true; }

    int m_value = 0;
};

class WithoutTableSettings
    : public PhotoCore::EffectSettingsOneInputReflection<RecordWithoutTable, WithoutTableSettings>
{
public:
    WithoutTableSettings()
        : EffectSettingsOneInputReflection(RecordWithoutTable())
    {
    }
};

} // namespace

void MakeWithoutTable()
{
    WithoutTableSettings settings;
    (void)settings;
}
