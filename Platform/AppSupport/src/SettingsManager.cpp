#include "App/SettingsManager.h"

#include <QFile>
#include <QSettings>

#include <cstdint>

namespace App {

namespace {

QString Key(const std::string& key) { return QString::fromStdString(key); }

// Whether stored, as the INI file holds it or as set since, would be written as value is. A
// text, a boolean and an integer are written as their text; other kinds differently.
bool WrittenAlike(const QVariant& stored, const QVariant& value)
{
    const int type = stored.userType();
    const bool plain = type == QMetaType::QString || type == QMetaType::Bool || type == QMetaType::Int;
    return plain && stored.toString() == value.toString();
}

} // namespace

SettingsManager::SettingsManager(const QString& iniFile)
    : m_file(iniFile)
    // Taken before QSettings reads the file: a write in between shows as a change later.
    , m_read(Tarsel::FileStamp::Of(QFile::encodeName(iniFile).constData()))
    , m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

SettingsManager::~SettingsManager() = default;

bool SettingsManager::Contains(const std::string& key) const { return m_settings->contains(Key(key)); }

bool SettingsManager::GetBool(const std::string& key, bool defaultValue) const
{
    const QVariant value = m_settings->value(Key(key));
    if (value.type() == QVariant::Bool)
        return value.toBool();
    // An INI file gives text back, and Qt reads any text but "", "0" and "false" as true: only
    // a boolean word or a number counts here.
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    return ok ? number != 0 : defaultValue;
}

int SettingsManager::GetInt(const std::string& key, int defaultValue) const
{
    bool ok = false;
    const int value = m_settings->value(Key(key)).toInt(&ok);
    return ok ? value : defaultValue;
}

std::int64_t SettingsManager::GetInt64(const std::string& key, std::int64_t defaultValue) const
{
    bool ok = false;
    const qlonglong value = m_settings->value(Key(key)).toLongLong(&ok);
    return ok ? static_cast<std::int64_t>(value) : defaultValue;
}

std::string SettingsManager::GetString(const std::string& key, const std::string& defaultValue) const
{
    const QVariant value = m_settings->value(Key(key));
    return value.canConvert<QString>() ? value.toString().toStdString() : defaultValue;
}

void SettingsManager::SetBool(const std::string& key, bool value) { Set(key, value); }

void SettingsManager::SetInt(const std::string& key, int value) { Set(key, value); }

void SettingsManager::SetString(const std::string& key, const std::string& value)
{
    Set(key, QString::fromStdString(value));
}

void SettingsManager::Set(const std::string& key, const QVariant& value)
{
    // Every value set makes QSettings write the whole file again, through a lock file and a
    // synced save; the editor sets many values at every start to what they already are. The
    // comparison is with the file as it is now: another process may have written it since it
    // was read, and a value equal to the old one must then be written all the same. While the
    // file is as it was read, what QSettings holds is the file plus this object's own values,
    // which are written anyway.
    const std::optional<Tarsel::FileStamp> now = Tarsel::FileStamp::Of(QFile::encodeName(m_file).constData());
    bool readNow = true;
    if (now != m_read) {
        m_settings->sync();
        // QSettings reads the file again only when its size or its time in milliseconds changed;
        // a write that kept both leaves its copy as it was, and the value is written unseen.
        constexpr std::int64_t kNsPerMs = 1000000;
        readNow = !now || !m_read || now->size != m_read->size
            || now->modifiedNs / kNsPerMs != m_read->modifiedNs / kNsPerMs;
        m_read = now;
    }
    const QString name = Key(key);
    if (!readNow || !WrittenAlike(m_settings->value(name), value))
        m_settings->setValue(name, value);
}

void SettingsManager::Remove(const std::string& key)
{
    // QSettings reads an empty key as "everything".
    if (!key.empty())
        m_settings->remove(Key(key));
}

} // namespace App
