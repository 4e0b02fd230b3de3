#include "App/SettingsManager.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include <glog/logging.h>

#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>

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

// The stamp of the file, or an empty one (which no file has) while there is none.
Tarsel::FileStamp StampOf(const QByteArray& name)
{
    return Tarsel::FileStamp::Of(name.constData()).value_or(Tarsel::FileStamp{});
}

// Sets the file's time of modification to a whole second, keeping its time of access.
bool SetModified(const QByteArray& name, std::int64_t second)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(second), 0}};
    return ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
}

} // namespace

SettingsManager::SettingsManager(const QString& iniFile)
    : m_file(iniFile)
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
    // was read, and a value equal to the old one must then be written all the same.
    ReadAgainIfChanged();
    const QString name = Key(key);
    if (WrittenAlike(m_settings->value(name), value))
        return;
    m_settings->setValue(name, value);
}

void SettingsManager::Remove(const std::string& key)
{
    // QSettings reads an empty key as "everything".
    if (key.empty())
        return;
    ReadAgainIfChanged();
    m_settings->remove(Key(key));
}

// QSettings reads the file again only when its size or its time in milliseconds changed since
// it last read or wrote it, and then writes its copy with this process's changes: after another
// write that kept both (within the file clock's resolution, a second or two on some file
// systems) it would put its old copy back. So whenever the file's full stamp shows a change
// since QSettings last read it here (an own write included), the file's time is moved so that
// QSettings must see it: to one time and then to another, as QSettings may hold either. The
// time it is left at lies seconds before any later write (even seconds, below the file's own),
// so a write by another process between here and QSettings' own write shows to QSettings too,
// whatever the clock's resolution. QSettings and QSaveFile put a new file in place, which has
// another inode; what no stamp can show is a rewrite in place keeping the size within the
// clock's resolution (on a file system with one- or two-second times), by another program.
void SettingsManager::ReadAgainIfChanged()
{
    const QByteArray file = QFile::encodeName(m_file);
    if (m_read && StampOf(file) == *m_read)
        return;
    // What QSettings holds unwritten is written first: it takes the lock held below to write.
    m_settings->sync();
    // QSettings' own lock file, which any QSettings takes to write the file. Without the lock (a
    // folder where it cannot be made) QSettings writes nothing either.
    QLockFile lock(QFileInfo(m_file).absoluteFilePath() + QLatin1String(".lock"));
    lock.lock();
    const Tarsel::FileStamp now = StampOf(file);
    if (now.regular) {
        constexpr std::int64_t kNsPerSecond = 1000000000;
        std::int64_t second = now.modifiedNs / kNsPerSecond - (now.modifiedNs % kNsPerSecond < 0 ? 1 : 0);
        second -= second & 1;
        bool moved = true;
        for (const std::int64_t back : {4, 2}) {
            moved = SetModified(file, second - back) && moved;
            m_settings->sync();
        }
        LOG_IF(WARNING, !moved) << "The settings file's time cannot be set; another process's write may go unseen";
    } else {
        m_settings->sync();
    }
    m_read = StampOf(file);
}

} // namespace App
