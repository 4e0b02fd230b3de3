/*
 * Defines the destructor of the core-factories interface, and the photo effect factory that stores
 * the media effect factory with an unowned pointer to the factories.
 */
#include "Proc/ICoreFactories.h"

namespace Proc {

ICoreFactories::~ICoreFactories() = default;

PhotoEffectFactory::PhotoEffectFactory(const boost::intrusive_ptr<IEffectFactory>& mediaEffectFactory,
                                       const ICoreFactories* factories)
    : m_mediaEffectFactory(mediaEffectFactory), m_factories(factories)
{
}

PhotoEffectFactory::~PhotoEffectFactory() = default;

boost::intrusive_ptr<IEffectFactory> PhotoEffectFactory::Create(const boost::intrusive_ptr<IEffectFactory>& mediaEffectFactory,
                                                                const ICoreFactories* factories)
{
    // The only way to construct one, since the constructor and destructor are private. The
    // returned pointer takes the first reference, and the last Release deletes the object.
    return new PhotoEffectFactory(mediaEffectFactory, factories);
}

} // namespace Proc
