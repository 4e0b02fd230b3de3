#include "App/SettingsManager.h"

#include "TimeApart_p.h"

#include "Tarsel/FileStamp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>
#include <QVariant>

#include <glog/logging.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace App {

namespace {

using Values = QMap<QString, QVariant>;

// The file's text as one read found it.
struct Snapshot
{
    bool exists = false;
    QByteArray text;
    Tarsel::FileStamp stamp; // empty while there is no file
    mode_t permissions = 0;
};

// The key as QSettings keeps it: no "/" at either end, none doubled.
QString Normalized(const std::string& key)
{
    return QString::fromStdString(key).split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// Whether stored, as the INI file holds it or as set since, would be written as value is. A
// text, a boolean and an integer are written as their text; other kinds differently.
bool WrittenAlike(const QVariant& stored, const QVariant& value)
{
    const int type = stored.userType();
    const bool plain = type == QMetaType::QString || type == QMetaType::Bool || type == QMetaType::Int;
    return plain && stored.toString() == value.toString();
}

// The stamp of the file, or an empty one (which no file has) while there is none.
Tarsel::FileStamp StampOf(const QString& name)
{
    return Tarsel::FileStamp::Of(QFile::encodeName(name).constData()).value_or(Tarsel::FileStamp{});
}

// What QSettings writes in place of name: the end of the links it names, as QSaveFile follows them.
QString Target(const QString& name)
{
    constexpr int kMostLinks = 40;
    QFileInfo info(name);
    for (int links = 0; info.isSymLink() && links < kMostLinks; ++links)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? QFileInfo(name).absoluteFilePath() : info.absoluteFilePath();
}

// The file as it is; nothing when it is there but cannot be read.
std::optional<Snapshot> Read(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? std::nullopt : std::optional<Snapshot>(Snapshot{});
    // The stamp of what is read, even when another file has since taken its name.
    struct stat status{};
    if (::fstat(file.handle(), &status) != 0)
        return std::nullopt;
    Snapshot snapshot{true, file.readAll(), Tarsel::FileStamp::Of(status), status.st_mode & 07777};
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return snapshot;
}

Values ValuesOf(const QSettings& settings)
{
    Values values;
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// The values in text, read by QSettings from a file in memory, which no full disk or TMPDIR
// refuses; nothing when no such file can be made. QSettings keeps what it read of a file for every
// later QSettings of that name in the process, and reads it again only when the file's size or
// time in milliseconds changed: the file gets a time that none it read before had.
std::optional<Values> ParseInMemory(const QByteArray& text)
{
    static std::atomic<std::int64_t> s_reads{0};
    QFile memory;
    const int fd = ::memfd_create("settings", MFD_CLOEXEC);
    if (fd < 0 || !memory.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(++s_reads), 0}};
    if (memory.write(text) != text.size() || !memory.flush() || ::futimens(fd, times) != 0)
        return std::nullopt;
    // The name QSettings reads it by, where /proc is there to give it.
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd);
    struct stat byName{};
    struct stat byHandle{};
    if (::stat(QFile::encodeName(name).constData(), &byName) != 0 || ::fstat(fd, &byHandle) != 0
        || byName.st_ino != byHandle.st_ino || byName.st_dev != byHandle.st_dev)
        return std::nullopt;
    return ValuesOf(QSettings(name, QSettings::IniFormat));
}

// The values in text, the settings file's.
Values Parse(const QByteArray& text, const QString& file)
{
    if (text.isEmpty())
        return Values{};
    if (std::optional<Values> values = ParseInMemory(text))
        return std::move(*values);
    // Note: as plain QSettings does, and with its fault: a state of the file of the size and
    // millisecond of one it read before is taken for that one.
    LOG(WARNING) << "No copy of the settings file can be made in memory; QSettings reads the file itself";
    return ValuesOf(QSettings(file, QSettings::IniFormat));
}

// A write's copy of the settings file beside it, and its lock file with the one QLockFile takes
// to remove a stale lock, and QSaveFile's temporary file for it: what a killed write leaves.
const QLatin1String kCopySuffix(".XXXXXX.saving");
const QLatin1String kCopyPattern("(\\.[A-Za-z0-9]{6}\\.saving)(?:\\.lock(?:\\.rmlock)*|\\.[A-Za-z0-9]{6})?");

// Whether a file is old enough to be a killed writer's: a write takes far less than a minute.
bool OldEnough(const QFileInfo& entry)
{
    constexpr int kMinute = 60;
    return entry.lastModified() < QDateTime::currentDateTimeUtc().addSecs(-kMinute);
}

// Takes a lock whose file names no holder, as one a minute old is when its process was killed
// while making it (a holder that runs keeps the file locked by the system too, and so keeps it).
bool TakeUnsigned(QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    return !lock.getLockInfo(&pid, &host, &application) && lock.removeStaleLockFile() && lock.tryLock(0);
}

// Removes what writers that were killed left beside target: a copy with its side files once all
// are a minute old and no living process holds the copy's lock, and the side locks QLockFile
// leaves beside the settings lock. Called under the settings lock, which each write holds from
// making its copy to renaming it: only a writer whose lock was taken for stale (after 30 seconds)
// can be at work still, and the minute and its copy's lock keep its copy.
void RemoveLeftovers(const QString& target, const QString& lockName)
{
    const QFileInfo file(target);
    const QRegularExpression leftover(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(file.fileName()) + kCopyPattern));
    const QDir folder = file.absoluteDir();
    QMap<QString, QStringList> copies;
    QSet<QString> young;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = leftover.match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink())
            continue;
        const QString copy = file.fileName() + match.captured(1);
        copies[copy] << entry.fileName();
        if (!OldEnough(entry))
            young.insert(copy);
    }
    for (auto copy = copies.cbegin(); copy != copies.cend(); ++copy) {
        if (young.contains(copy.key()))
            continue;
        QLockFile lock(folder.filePath(copy.key() + QLatin1String(".lock")));
        // A process that still runs holds its lock however old it is.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0) && !TakeUnsigned(lock))
            continue;
        for (const QString& name : copy.value()) {
            if (name != copy.key() + QLatin1String(".lock") && !QFile::remove(folder.filePath(name)))
                LOG(WARNING) << "A copy a killed write left beside the settings file cannot be removed";
        }
    }

    const QFileInfo settingsLock(lockName);
    const QRegularExpression sideLock(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(settingsLock.fileName()) + QStringLiteral("(\\.rmlock)+")));
    for (const QFileInfo& entry : settingsLock.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!sideLock.match(entry.fileName()).hasMatch() || entry.isSymLink() || !OldEnough(entry))
            continue;
        // Taking a stale lock removes it; releasing it removes the lock file.
        QLockFile lock(entry.absoluteFilePath());
        lock.setStaleLockTime(0);
        if (lock.tryLock(0) || TakeUnsigned(lock))
            lock.unlock();
    }
}

// Gives the copy a later millisecond than the state it replaces had (see TimeApart).
void KeepTimeApart(const QString& copy, std::int64_t replacedNs)
{
    constexpr std::int64_t kNsPerSecond = 1000000000;
    const QByteArray name = QFile::encodeName(copy);
    const auto set = [&name](std::int64_t ns) -> std::optional<std::int64_t> {
        const std::int64_t seconds = ns / kNsPerSecond - (ns % kNsPerSecond < 0 ? 1 : 0);
        const long rest = static_cast<long>(ns - seconds * kNsPerSecond);
        const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), rest}};
        if (::utimensat(AT_FDCWD, name.constData(), times, 0) != 0)
            return std::nullopt;
        const std::optional<Tarsel::FileStamp> stamp = Tarsel::FileStamp::Of(name.constData());
        return stamp ? std::optional<std::int64_t>(stamp->modifiedNs) : std::nullopt;
    };
    if (!Detail::TimeApart(StampOf(copy).modifiedNs, replacedNs, set))
        LOG(WARNING) << "The settings file's time stays at the one it had; another program may miss the change";
}

// Removes a file when the scope ends, unless it has been renamed by then.
class Leftover
{
public:
    explicit Leftover(QString name) : m_name(std::move(name)) {}
    ~Leftover() { QFile::remove(m_name); }
    Leftover(const Leftover&) = delete;
    Leftover& operator=(const Leftover&) = delete;

private:
    const QString m_name;
};

} // namespace

struct SettingsManager::State
{
    // A value set, or (without one) a key removed with every key under it.
    struct Change
    {
        QString key;
        std::optional<QVariant> value;
    };

    static void Apply(const Change& change, Values& values)
    {
        if (change.value) {
            values.insert(change.key, *change.value);
            return;
        }
        values.remove(change.key);
        const QString group = change.key + QLatin1Char('/');
        for (auto i = values.lowerBound(group); i != values.end() && i.key().startsWith(group);)
            i = values.erase(i);
    }

    static void Apply(const Change& change, QSettings& settings)
    {
        if (!change.value)
            settings.remove(change.key);
        else if (!WrittenAlike(settings.value(change.key), *change.value))
            settings.setValue(change.key, *change.value);
    }

    const QString file;
    // The file as it was when last read or written here; empty before the first read.
    std::optional<Tarsel::FileStamp> read;
    // The file's values then, with the changes not yet written.
    Values values;
    // Whether the values are the file's; not when it could not be read.
    bool known = false;
    std::vector<Change> pending;
    // Receives the write posted to the event loop.
    QObject writer;
    bool writePosted = false;

    explicit State(const QString& iniFile) : file(iniFile) {}

    const Values& Current()
    {
        const Tarsel::FileStamp now = StampOf(file);
        if (read && *read == now)
            return values;
        const std::optional<Snapshot> snapshot = Read(file);
        // As to QSettings, a file that cannot be read holds nothing; it is not written either.
        LOG_IF(WARNING, !snapshot) << "The settings file " << Name() << " cannot be read";
        read = snapshot ? snapshot->stamp : now;
        known = snapshot.has_value();
        values = snapshot ? Parse(snapshot->text, file) : Values{};
        for (const Change& change : pending)
            Apply(change, values);
        return values;
    }

    // Takes a change in, to be written in the event loop.
    void Record(Change change)
    {
        Apply(change, values);
        pending.push_back(std::move(change));
        if (!std::exchange(writePosted, true))
            QMetaObject::invokeMethod(&writer, [this] { writePosted = false; Write(); }, Qt::QueuedConnection);
    }

    // Puts the changes not yet written into the file as it is now, through a copy that QSettings
    // edits and that then replaces the file; they stay pending when that fails.
    void Write()
    {
        if (pending.empty())
            return;
        const QString target = Target(file);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QDir().mkpath(QFileInfo(target).absolutePath());
        const QString lockName = QFileInfo(file).absoluteFilePath() + QLatin1String(".lock");
        QLockFile lock(lockName);
        if (!lock.lock()) {
            LOG(WARNING) << "The settings file " << Name() << " cannot be locked; its changes wait";
            return;
        }
        RemoveLeftovers(target, lockName);
        const std::optional<Snapshot> now = Read(target);
        if (!now) {
            LOG(WARNING) << "The settings file " << Name() << " cannot be read; its changes wait";
            return;
        }
        QTemporaryFile reserved(target + kCopySuffix);
        reserved.setAutoRemove(false);
        // A copy made without a name may find none free.
        if (!reserved.open() || reserved.fileName().isEmpty()) {
            LOG(WARNING) << "No copy of the settings file " << Name() << " can be made; its changes wait";
            return;
        }
        const QString copyName = reserved.fileName();
        const Leftover leftover(copyName);
        const bool copied = !now->exists
            || (reserved.write(now->text) == now->text.size() && reserved.flush()
                && ::fchmod(reserved.handle(), now->permissions) == 0);
        reserved.close();
        if (!copied) {
            LOG(WARNING) << "No copy of the settings file " << Name() << " can be made; its changes wait";
            return;
        }
        // QSettings gives a file it makes the permissions of a new settings file.
        if (!now->exists)
            QFile::remove(copyName);
        const Tarsel::FileStamp before = StampOf(copyName);

        Values written;
        {
            QSettings copy(copyName, QSettings::IniFormat);
            for (const Change& change : pending)
                Apply(change, copy);
            copy.sync();
            const bool unchanged = StampOf(copyName) == before;
            if (unchanged && copy.status() == QSettings::NoError) {
                // QSettings found nothing to write: the file holds every change already.
                values = ValuesOf(copy);
                read = now->stamp;
                pending.clear();
                return;
            }
            // QSettings reports only the first error, which a malformed file it read may be.
            if (unchanged || copy.status() == QSettings::AccessError) {
                LOG(WARNING) << "The settings file " << Name() << " cannot be written; its changes wait";
                return;
            }
            written = ValuesOf(copy);
        }
        if (now->exists)
            KeepTimeApart(copyName, now->stamp.modifiedNs);
        if (::rename(QFile::encodeName(copyName).constData(), QFile::encodeName(target).constData()) != 0) {
            LOG(WARNING) << "The settings file " << Name() << " cannot be replaced; its changes wait";
            return;
        }
        read = StampOf(file);
        values = std::move(written);
        pending.clear();
    }

    // The file's name, without the folders (the user's name among them).
    std::string Name() const { return QFileInfo(file).fileName().toStdString(); }
};

SettingsManager::SettingsManager(const QString& iniFile) : m_state(std::make_unique<State>(iniFile)) {}

SettingsManager::~SettingsManager()
{
    m_state->Write();
    LOG_IF(ERROR, !m_state->pending.empty()) << "Settings changes are lost: " << m_state->Name() << " cannot be written";
}

QVariant SettingsManager::Value(const std::string& key) const { return m_state->Current().value(Normalized(key)); }

bool SettingsManager::Contains(const std::string& key) const { return m_state->Current().contains(Normalized(key)); }

bool SettingsManager::GetBool(const std::string& key, bool defaultValue) const
{
    const QVariant value = Value(key);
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
    const int value = Value(key).toInt(&ok);
    return ok ? value : defaultValue;
}

std::int64_t SettingsManager::GetInt64(const std::string& key, std::int64_t defaultValue) const
{
    bool ok = false;
    const qlonglong value = Value(key).toLongLong(&ok);
    return ok ? static_cast<std::int64_t>(value) : defaultValue;
}

std::string SettingsManager::GetString(const std::string& key, const std::string& defaultValue) const
{
    const QVariant value = Value(key);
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
    // Each write replaces the whole file, through a lock file and a synced save; the editor sets
    // many values at every start to what they already are. The comparison is with the file as it
    // is now: another process may have written it since it was read, and a value equal to the
    // old one must then be written all the same, and so must one the file could not be read for.
    State::Change change{Normalized(key), value};
    if (change.key.isEmpty())
        return;
    const Values& now = m_state->Current();
    if (m_state->known && WrittenAlike(now.value(change.key), value))
        return;
    m_state->Record(std::move(change));
}

void SettingsManager::Remove(const std::string& key)
{
    // QSettings reads an empty key as "everything".
    State::Change change{Normalized(key), std::nullopt};
    if (change.key.isEmpty())
        return;
    const Values& now = m_state->Current();
    const QString group = change.key + QLatin1Char('/');
    const auto under = now.lowerBound(group);
    if (m_state->known && !now.contains(change.key) && (under == now.end() || !under.key().startsWith(group)))
        return;
    m_state->Record(std::move(change));
}

} // namespace App
