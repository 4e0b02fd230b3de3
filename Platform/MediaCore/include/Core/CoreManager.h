#pragma once

#include "Proc/ICodecFactory.h"
#include "Proc/IEffectFactory.h"
#include "Proc/IFactoryDataVideo.h"

#include <boost/intrusive_ptr.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Core {

// Options of the core's modules: module name -> option name -> values.
using ModuleOptions = std::map<std::string, std::map<std::string, std::vector<std::string>>>;

// The process-wide media-processing core. This stand-in's codecs are Qt's image formats: each
// one Qt reads (a decoder) or writes (an encoder) is a video codec of implementation "qt", which
// is available; each also lists an implementation "hardware", which never is. Its video data are
// the pictures Qt reads, animated ones with all their frames. Thread-safe.
class MEDIA_CORE_EXPORT CoreManager
{
public:
    // The domain of the core's own messages in the localisation manager.
    static constexpr char MESSAGE_DOMAIN[] = "core";

    static CoreManager& Instance();

    // Starts the core with the options and calls onInitialized, when set, once it runs.
    void Initialize(const std::function<void()>& onInitialized, const ModuleOptions& options,
                    const boost::intrusive_ptr<Proc::ICoreTracker>& tracker,
                    const boost::intrusive_ptr<Proc::RefCounted>& reserved);
    // Returns once the start has finished (at once: this core starts synchronously).
    void WaitUntilInitialized() const;
    // Stops the core and releases its tracker; safe when it never started, and more than once.
    void Uninitialize();
    bool IsInitialized() const;

    // Null while the core is not running.
    boost::intrusive_ptr<Proc::ICodecFactory> GetCodecFactory() const;
    boost::intrusive_ptr<Proc::IEffectFactory> GetEffectFactory() const;
    boost::intrusive_ptr<Proc::IFactoryDataVideo> GetDataVideoFFFactory() const;
    boost::intrusive_ptr<Proc::IFilterFactory> GetFilterFactory() const;

    // What the last Initialize was given (tests).
    ModuleOptions LastModuleOptions() const;
    boost::intrusive_ptr<Proc::ICoreTracker> GetTracker() const;
    // Replaces the codec factory from now on (tests); null restores Qt's.
    void SetCodecFactory(const boost::intrusive_ptr<Proc::ICodecFactory>& factory);

private:
    CoreManager();

    mutable std::mutex m_mutex;
    bool m_initialized = false;
    ModuleOptions m_options;
    boost::intrusive_ptr<Proc::ICoreTracker> m_tracker;
    boost::intrusive_ptr<Proc::ICodecFactory> m_codecFactory;
    boost::intrusive_ptr<Proc::IEffectFactory> m_effectFactory;
    boost::intrusive_ptr<Proc::IFactoryDataVideo> m_dataVideoFactory;
    boost::intrusive_ptr<Proc::IFilterFactory> m_filterFactory;
};

} // namespace Core
