/*
 * Implements the process-wide media core as a mutex-guarded running flag with factories that are
 * handed out only while it runs. The effect, filter and video-data factories are created once and
 * kept across stops and restarts. The codec factory is either one installed by SetCodecFactory or
 * a fresh one built over Qt's image formats. Initialize records the options and tracker, then
 * calls its callback. Uninitialize clears the flag and drops the tracker, but keeps the options.
 */
#include "Core/CoreManager.h"

#include "MediaFactories_p.h"

#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace Proc {

RefCounted::~RefCounted() = default;
ICodecFactory::~ICodecFactory() = default;
ICoreTracker::~ICoreTracker() = default;
IEffectFactory::~IEffectFactory() = default;
IFilterFactory::~IFilterFactory() = default;
IDataVideo::~IDataVideo() = default;
IFactoryDataVideo::~IFactoryDataVideo() = default;

} // namespace Proc

namespace Core {

namespace {

// The two implementation names the listings give. Only kQt gets an answer from the Query methods.
const std::string kQt = "qt";
const std::string kHardware = "hardware";

// The result is sorted and each name appears once, whatever order or repeats Qt reports. For
// example, {"png","bmp","png"} becomes {"bmp","png"}.
std::vector<std::string> Names(const QList<QByteArray>& formats)
{
    std::vector<std::string> names;
    for (const QByteArray& format : formats)
        names.push_back(format.toStdString());
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

class QtImageCodecFactory : public Proc::ICodecFactory
{
public:
    Listing ListEncoders(int kind) const override { return List(kind, QImageWriter::supportedImageFormats()); }
    Listing ListDecoders(int kind) const override { return List(kind, QImageReader::supportedImageFormats()); }
    // The usable and hardware flags are ignored. Asking for "hardware", or any other name but
    // "qt", returns an empty list.
    std::vector<std::string> QueryEncoders(const std::string& implementation, bool, bool) const override
    {
        return implementation == kQt ? Names(QImageWriter::supportedImageFormats()) : std::vector<std::string>();
    }
    std::vector<std::string> QueryDecoders(const std::string& implementation, bool, bool) const override
    {
        return implementation == kQt ? Names(QImageReader::supportedImageFormats()) : std::vector<std::string>();
    }

private:
    // Only the exact kind MEDIA_VIDEO is listed. Kind 2, or a combined 3 (video|audio), gives an
    // empty map. For formats {"png"}, kind 1 gives {"png": ["qt","hardware"]}.
    static Listing List(int kind, const QList<QByteArray>& formats)
    {
        Listing listing;
        if (kind != Proc::MEDIA_VIDEO)
            return listing;
        for (const std::string& name : Names(formats))
            listing[name] = {kQt, kHardware};
        return listing;
    }
};

} // namespace

// A function-local static, so the first call constructs the core once, even when several threads
// make that call.
CoreManager& CoreManager::Instance()
{
    static CoreManager manager;
    return manager;
}

// The core's factories live as long as the process; the core hands out references.
CoreManager::CoreManager()
    : m_effectFactory(new MediaEffectFactory), m_dataVideoFactory(new ImageDataVideoFactory),
      m_filterFactory(new MediaFilterFactory)
{
}

// The last argument is ignored. Calling again replaces the options and tracker. The callback runs
// after the lock is released, so it may call the core's getters; with the non-recursive mutex
// still held, those calls would block for ever.
void CoreManager::Initialize(const std::function<void()>& onInitialized, const ModuleOptions& options,
                             const boost::intrusive_ptr<Proc::ICoreTracker>& tracker,
                             const boost::intrusive_ptr<Proc::RefCounted>&)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_options = options;
        m_tracker = tracker;
        m_initialized = true;
    }
    if (onInitialized)
        onInitialized();
}

void CoreManager::WaitUntilInitialized() const {}

void CoreManager::Uninitialize()
{
    // The tracker is moved out under the lock and released when this local goes out of scope,
    // after the mutex is free. Its last Release, which may delete it, therefore never runs inside
    // the lock.
    boost::intrusive_ptr<Proc::ICoreTracker> tracker;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_initialized = false;
        tracker.swap(m_tracker);
    }
}

bool CoreManager::IsInitialized() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_initialized;
}

// The order is: stopped gives null; an installed factory is returned as is; otherwise a new Qt
// factory is created. Two calls without an override therefore return different objects.
boost::intrusive_ptr<Proc::ICodecFactory> CoreManager::GetCodecFactory() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_initialized)
        return nullptr;
    if (m_codecFactory)
        return m_codecFactory;
    return boost::intrusive_ptr<Proc::ICodecFactory>(new QtImageCodecFactory);
}

// While running, each getter returns the same object every call. The object lives on in the member
// after Uninitialize, and is returned again after the next Initialize.
boost::intrusive_ptr<Proc::IEffectFactory> CoreManager::GetEffectFactory() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_initialized ? m_effectFactory : nullptr;
}

boost::intrusive_ptr<Proc::IFactoryDataVideo> CoreManager::GetDataVideoFFFactory() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_initialized ? m_dataVideoFactory : nullptr;
}

boost::intrusive_ptr<Proc::IFilterFactory> CoreManager::GetFilterFactory() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_initialized ? m_filterFactory : nullptr;
}

// A copy. It still holds the last options after Uninitialize, because stopping does not clear
// them.
ModuleOptions CoreManager::LastModuleOptions() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_options;
}

boost::intrusive_ptr<Proc::ICoreTracker> CoreManager::GetTracker() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_tracker;
}

// Accepted whether or not the core runs. The override is only seen by GetCodecFactory once the
// core is running.
void CoreManager::SetCodecFactory(const boost::intrusive_ptr<Proc::ICodecFactory>& factory)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_codecFactory = factory;
}

} // namespace Core
