#pragma once

#include "KaleonEditorUtilExport.h"
#include "Proc/IDataVideo.h"
#include "ioPath.h"

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Proc {
class ICoreFactories;
}

namespace Kaleon {

// Kinds of stock media, each in its folder below the stock folder.
enum class StockType
{
    Background = 0, // "backgrounds"
    Overlay = 1,    // "overlays"
    Texture = 2,    // "textures"
};

// The stock media that come with the downloadable resources: files in "<folder>/stock/<kind>/",
// opened through the engine's video-data factory.
class KALEON_EDITOR_UTIL_EXPORT StockProvider
{
public:
    // factories is not owned and must outlive the provider.
    StockProvider(const Proc::ICoreFactories* factories, ioPath folder);
    ~StockProvider();

    // The medium's file name within its kind's folder; a name that would leave that folder, an
    // unknown kind, a missing file or one that cannot be opened gives null.
    boost::intrusive_ptr<Proc::IDataVideo> GetVideo(StockType type, const std::string& name, bool firstFrameOnly) const;
    // Where the medium is, or an empty path for a name or kind that is not allowed.
    ioPath GetPath(StockType type, const std::string& name) const;

private:
    const Proc::ICoreFactories* m_factories;
    ioPath m_folder;
};

} // namespace Kaleon
