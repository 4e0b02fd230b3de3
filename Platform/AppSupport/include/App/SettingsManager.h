#pragma once

#include "App/IApplicationSettingsManager.h"
#include "App/IInstallerSettingsManager.h"
#include "App/IMailSettingsManager.h"
#include "App/IProductSettingsManager.h"
#include "App/IUserSettingsManager.h"

#include <QString>

#include <memory>

class QVariant;

namespace App {

// Settings kept in an INI file in QSettings' format; one object can serve as any of the five
// settings managers of the context. A value read is the file's as it is at that moment (read
// again whenever its stamp changed, through a copy in memory, whatever TMPDIR holds), or one set
// through this object and not yet written. A value set or removed is written (in the event loop,
// or when the object goes) into the file as it is then, under the lock file that QSettings takes
// to write it: what another object or process wrote, through this class or through QSettings, is
// kept, however close in time, and a value set to what the file holds at that moment is not
// written at all (one set while the file cannot be read is). A write puts a new file in place (at
// the end of a link) with the old one's permissions, at a later millisecond than the old one's
// (set forward where the clock has not moved on), so that QSettings elsewhere sees it. It goes
// through a copy beside the file, "<file>.XXXXXX.saving": the copies, lock files and temporary
// files that writers killed meanwhile left there are removed by a later write once they are a
// minute old and no process that runs holds their lock. Not for use from two threads at once.
class APP_SUPPORT_EXPORT SettingsManager : public IApplicationSettingsManager,
                                           public IProductSettingsManager,
                                           public IMailSettingsManager,
                                           public IInstallerSettingsManager,
                                           public IUserSettingsManager
{
public:
    // The INI file need not exist yet; it is written when values change.
    explicit SettingsManager(const QString& iniFile);
    ~SettingsManager() override;

    bool Contains(const std::string& key) const override;
    bool GetBool(const std::string& key, bool defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetBool(const std::string& key, bool value) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;

private:
    struct State;

    QVariant Value(const std::string& key) const;
    void Set(const std::string& key, const QVariant& value);

    std::unique_ptr<State> m_state;
};

} // namespace App
