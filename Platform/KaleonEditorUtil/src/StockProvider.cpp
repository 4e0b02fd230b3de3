/*
 * Turns a stock kind and file name into a path under "<folder>/stock/<kind>" and opens it with the
 * factories' video-data factory. GetVideo goes through GetPath, so every name is checked before a
 * file is touched.
 */
#include "Kaleon/StockProvider.h"

#include "Proc/ICoreFactories.h"

namespace Kaleon {

namespace {

const char* FolderOf(StockType type)
{
    switch (type) {
    case StockType::Background:
        return "backgrounds";
    case StockType::Overlay:
        return "overlays";
    case StockType::Texture:
        return "textures";
    }
    // Reached for a value outside the enum, such as StockType 9; GetPath then refuses.
    return nullptr;
}

// A plain file name: it cannot leave its folder.
bool IsPlainName(const std::string& name)
{
    // A name containing '/' or one that is "." or ".." is refused, so "../../secret.png" cannot
    // climb out of its folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
           && name.find('\0') == std::string::npos;
}

} // namespace

StockProvider::StockProvider(const Proc::ICoreFactories* factories, ioPath folder)
    : m_factories(factories), m_folder(std::move(folder))
{
}

StockProvider::~StockProvider() = default;

ioPath StockProvider::GetPath(StockType type, const std::string& name) const
{
    const char* kind = FolderOf(type);
    if (kind == nullptr || !IsPlainName(name))
        return {};
    return m_folder / "stock" / kind / name;
}

boost::intrusive_ptr<Proc::IDataVideo> StockProvider::GetVideo(StockType type, const std::string& name,
                                                               bool firstFrameOnly) const
{
    const ioPath path = GetPath(type, name);
    if (path.empty() || !path.exists() || m_factories == nullptr)
        return nullptr;
    const auto& videos = m_factories->GetDataVideoFactory();
    if (!videos)
        return nullptr;
    return videos->Open({}, path.utf8string(), firstFrameOnly);
}

} // namespace Kaleon
