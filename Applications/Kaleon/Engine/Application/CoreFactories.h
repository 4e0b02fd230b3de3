#pragma once

#include "Proc/ICoreFactories.h"
#include "ioPath.h"

#include <memory>

namespace App {
class ICustomizationManager;
}

// The editor's engine factories: the media core's codec, video-data and filter factories, the
// photo effects over its effect factory, the neural models and the stock media of the
// downloadable-resource folder, and the resource manager that the mediator makes. A factory the
// media core does not supply is handed out as null. Built after the media core has started; the
// resource manager is not owned and must be set to null, or outlive this object's use of it.
class CoreFactories : public Proc::ICoreFactories
{
public:
    CoreFactories();
    ~CoreFactories() override;
    CoreFactories(const CoreFactories&) = delete;
    CoreFactories& operator=(const CoreFactories&) = delete;

    const boost::intrusive_ptr<Proc::ICodecFactory>& GetCodecFactory() const override;
    // The photo effect factory, not the media core's.
    const boost::intrusive_ptr<Proc::IEffectFactory>& GetEffectFactory() const override;
    const boost::intrusive_ptr<Proc::IFactoryDataVideo>& GetDataVideoFactory() const override;
    const boost::intrusive_ptr<Proc::IFilterFactory>& GetFilterFactory() const override;
    Proc::DeepNeuralFactory* GetNeuralFactory() const override;
    Kaleon::ResourceManager* GetResourceManager() const override;
    Kaleon::StockProvider* GetStockProvider() const override;

    void SetResourceManager(Kaleon::ResourceManager* resourceManager);

private:
    boost::intrusive_ptr<Proc::ICodecFactory> m_codecFactory;
    boost::intrusive_ptr<Proc::IEffectFactory> m_mediaEffectFactory;
    boost::intrusive_ptr<Proc::IFactoryDataVideo> m_dataVideoFactory;
    boost::intrusive_ptr<Proc::IFilterFactory> m_filterFactory;
    std::unique_ptr<Proc::DeepNeuralFactory> m_neuralFactory;
    boost::intrusive_ptr<Proc::IEffectFactory> m_photoEffectFactory;
    Kaleon::ResourceManager* m_resourceManager = nullptr;
    std::unique_ptr<Kaleon::StockProvider> m_stockProvider;
};

namespace Kaleon {

// The folder of downloadable resources: "<local data>/<major version>/resources", the major
// version the running application's customisation reports.
ioPath GetResourcesPath();
ioPath GetResourcesPath(const App::ICustomizationManager& customization);

} // namespace Kaleon
