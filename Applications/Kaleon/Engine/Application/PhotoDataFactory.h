#pragma once

#include "Core/RefCountImpl.h"
#include "Proc/IFactoryDataVideo.h"

namespace Proc {

// The media core's video-data factory as the photo engine uses it: files are opened through the
// version of the video-data interface that the photo engine speaks. Deletes itself when its last
// reference goes.
class PhotoDataFactory : public IFactoryDataVideo
{
public:
    explicit PhotoDataFactory(boost::intrusive_ptr<IFactoryDataVideo> factory);

    int AddRef() override;
    int GetRefCount() const override;
    int Release() override;

    bool CanOpen(const std::string& file) const override;
    // Opens with the photo engine's interface version, whatever api asks for.
    boost::intrusive_ptr<IDataVideo> Open(const DataVideoApiVersion& api, const std::string& file,
                                          bool firstFrameOnly) const override;

protected:
    ~PhotoDataFactory() override;

private:
    Core::RefCountImpl m_references;
    boost::intrusive_ptr<IFactoryDataVideo> m_factory;
};

} // namespace Proc
