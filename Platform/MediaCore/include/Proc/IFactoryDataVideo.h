#pragma once

#include "MediaCoreExport.h"
#include "Proc/IDataVideo.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

namespace Proc {

// The version of the video-data interface a caller speaks; the factory may adapt to it.
struct DataVideoApiVersion
{
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t patch = 0;
};

// Makes video data from files. Implementations keep their own reference count: Release deletes
// the object when it returns 0.
class MEDIA_CORE_EXPORT IFactoryDataVideo
{
public:
    // Each returns the count after the call.
    virtual int AddRef() = 0;
    virtual int GetRefCount() const = 0;
    virtual int Release() = 0;

    // Whether the file (UTF-8 path) holds video data this factory can open.
    virtual bool CanOpen(const std::string& file) const = 0;
    // The file's video data, or null when it cannot be opened. With firstFrameOnly the data is
    // the first frame alone.
    virtual boost::intrusive_ptr<IDataVideo> Open(const DataVideoApiVersion& api, const std::string& file,
                                                  bool firstFrameOnly) const = 0;

protected:
    virtual ~IFactoryDataVideo();
};

inline void intrusive_ptr_add_ref(IFactoryDataVideo* factory) { factory->AddRef(); }
inline void intrusive_ptr_release(IFactoryDataVideo* factory) { factory->Release(); }

} // namespace Proc
