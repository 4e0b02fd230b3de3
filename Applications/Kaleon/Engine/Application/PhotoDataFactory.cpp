/*
 * Wraps another video-data factory. CanOpen passes straight through, and Open always asks the
 * wrapped factory for the fixed kPhotoApi version, never the caller's. An intrusive reference
 * count deletes the wrapper when Release brings it to zero.
 */
#include "PhotoDataFactory.h"

namespace Proc {

namespace {
constexpr DataVideoApiVersion kPhotoApi{1, 13, 1};
}

PhotoDataFactory::PhotoDataFactory(boost::intrusive_ptr<IFactoryDataVideo> factory) : m_factory(std::move(factory)) {}

PhotoDataFactory::~PhotoDataFactory() = default;

int PhotoDataFactory::AddRef() { return m_references.AddRefImpl(); }

int PhotoDataFactory::GetRefCount() const { return m_references.GetRefCountImpl(); }

int PhotoDataFactory::Release()
{
    const int count = m_references.ReleaseImpl();
    if (count == 0)
        delete this;
    // count is a local, so it can still be returned after the object deleted itself.
    return count;
}

bool PhotoDataFactory::CanOpen(const std::string& file) const { return m_factory->CanOpen(file); }

boost::intrusive_ptr<IDataVideo> PhotoDataFactory::Open(const DataVideoApiVersion&, const std::string& file,
                                                        bool firstFrameOnly) const
{
    return m_factory->Open(kPhotoApi, file, firstFrameOnly);
}

} // namespace Proc
