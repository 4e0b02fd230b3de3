#pragma once

#include "Core/RefCountImpl.h"
#include "Proc/IEffectFactory.h"
#include "Proc/IFactoryDataVideo.h"

namespace Core {

class MediaEffectFactory final : public Proc::IEffectFactory
{
};

class MediaFilterFactory final : public Proc::IFilterFactory
{
};

// Video data from the pictures Qt reads; an animated picture gives all its frames.
class ImageDataVideoFactory final : public Proc::IFactoryDataVideo
{
public:
    int AddRef() override { return m_count.AddRefImpl(); }
    int GetRefCount() const override { return m_count.GetRefCountImpl(); }
    int Release() override;

    bool CanOpen(const std::string& file) const override;
    boost::intrusive_ptr<Proc::IDataVideo> Open(const Proc::DataVideoApiVersion& api, const std::string& file,
                                                bool firstFrameOnly) const override;

private:
    RefCountImpl m_count;
};

} // namespace Core
