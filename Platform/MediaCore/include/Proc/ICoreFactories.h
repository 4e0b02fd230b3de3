#pragma once

#include "MediaCoreExport.h"
#include "Proc/ICodecFactory.h"
#include "Proc/IEffectFactory.h"
#include "Proc/IFactoryDataVideo.h"

#include <boost/intrusive_ptr.hpp>

namespace Kaleon {
class ResourceManager;
class StockProvider;
} // namespace Kaleon

namespace Proc {

class DeepNeuralFactory;

// What the engine makes media objects with: the factories, the resource manager of downloadable
// resources and the provider of stock media. The program owns the one instance.
class MEDIA_CORE_EXPORT ICoreFactories
{
public:
    virtual ~ICoreFactories();
    virtual const boost::intrusive_ptr<ICodecFactory>& GetCodecFactory() const = 0;
    virtual const boost::intrusive_ptr<IEffectFactory>& GetEffectFactory() const = 0;
    virtual const boost::intrusive_ptr<IFactoryDataVideo>& GetDataVideoFactory() const = 0;
    virtual const boost::intrusive_ptr<IFilterFactory>& GetFilterFactory() const = 0;
    virtual DeepNeuralFactory* GetNeuralFactory() const = 0;
    // Null until the program has created it.
    virtual Kaleon::ResourceManager* GetResourceManager() const = 0;
    virtual Kaleon::StockProvider* GetStockProvider() const = 0;
};

// The engine's effect factory over the media core's: the photo effects, which may ask the
// factories for what they need.
class MEDIA_CORE_EXPORT PhotoEffectFactory : public IEffectFactory
{
public:
    // factories is not owned and must outlive the result.
    static boost::intrusive_ptr<IEffectFactory> Create(const boost::intrusive_ptr<IEffectFactory>& mediaEffectFactory,
                                                       const ICoreFactories* factories);

    const boost::intrusive_ptr<IEffectFactory>& GetMediaEffectFactory() const { return m_mediaEffectFactory; }
    const ICoreFactories* GetCoreFactories() const { return m_factories; }

private:
    PhotoEffectFactory(const boost::intrusive_ptr<IEffectFactory>& mediaEffectFactory, const ICoreFactories* factories);
    ~PhotoEffectFactory() override;

    boost::intrusive_ptr<IEffectFactory> m_mediaEffectFactory;
    const ICoreFactories* m_factories;
};

} // namespace Proc
