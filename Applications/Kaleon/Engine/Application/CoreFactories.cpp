/*
 * Gathers the factories the editor's engine uses, most of them read from the media core singleton
 * at construction, so the core must already be started. The core's video-data factory is wrapped
 * in a photo adapter. The effect factory handed out is a photo effect factory built over the
 * core's. The neural factory and the stock provider are owned here and rooted in the
 * downloadable-resource folder. The resource manager is only a raw pointer stored through
 * SetResourceManager. That folder's path comes from the local data location and the
 * customisation's major version.
 */
#include "CoreFactories.h"

#include "App/ICustomizationManager.h"
#include "Application.h"
#include "Core/CoreManager.h"
#include "Kaleon/StockProvider.h"
#include "PhotoDataFactory.h"
#include "Proc/DeepNeuralFactory.h"

#include <QStandardPaths>

namespace {

// Wraps a non-null core video-data factory in a PhotoDataFactory, moving the reference into it.
boost::intrusive_ptr<Proc::IFactoryDataVideo> PhotoDataFactoryOver(boost::intrusive_ptr<Proc::IFactoryDataVideo> factory)
{
    // A factory the core does not supply stays null rather than becoming an adapter over nothing.
    if (!factory)
        return nullptr;
    return new Proc::PhotoDataFactory(std::move(factory));
}

} // namespace

// Members initialise in declaration order, which this list follows: m_photoEffectFactory reads
// m_mediaEffectFactory, so it has to stay declared after it. The photo effect factory and the
// stock provider receive this before the body runs, while m_resourceManager is still null.
CoreFactories::CoreFactories()
    : m_codecFactory(Core::CoreManager::Instance().GetCodecFactory())
    , m_mediaEffectFactory(Core::CoreManager::Instance().GetEffectFactory())
    , m_dataVideoFactory(PhotoDataFactoryOver(Core::CoreManager::Instance().GetDataVideoFFFactory()))
    , m_filterFactory(Core::CoreManager::Instance().GetFilterFactory())
    , m_neuralFactory(std::make_unique<Proc::DeepNeuralFactory>(Kaleon::GetResourcesPath() / ioPath("libraries")))
    , m_photoEffectFactory(Proc::PhotoEffectFactory::Create(m_mediaEffectFactory, this))
    , m_stockProvider(std::make_unique<Kaleon::StockProvider>(this, Kaleon::GetResourcesPath()))
{
}

CoreFactories::~CoreFactories() = default;

const boost::intrusive_ptr<Proc::ICodecFactory>& CoreFactories::GetCodecFactory() const { return m_codecFactory; }

const boost::intrusive_ptr<Proc::IEffectFactory>& CoreFactories::GetEffectFactory() const
{
    // Callers get the photo effect factory; m_mediaEffectFactory is kept only as its source.
    return m_photoEffectFactory;
}

const boost::intrusive_ptr<Proc::IFactoryDataVideo>& CoreFactories::GetDataVideoFactory() const
{
    return m_dataVideoFactory;
}

const boost::intrusive_ptr<Proc::IFilterFactory>& CoreFactories::GetFilterFactory() const { return m_filterFactory; }

Proc::DeepNeuralFactory* CoreFactories::GetNeuralFactory() const { return m_neuralFactory.get(); }

// Null until SetResourceManager is called.
Kaleon::ResourceManager* CoreFactories::GetResourceManager() const { return m_resourceManager; }

Kaleon::StockProvider* CoreFactories::GetStockProvider() const { return m_stockProvider.get(); }

void CoreFactories::SetResourceManager(Kaleon::ResourceManager* resourceManager) { m_resourceManager = resourceManager; }

namespace Kaleon {

ioPath GetResourcesPath(const App::ICustomizationManager& customization)
{
    // Each arg fills the lowest-numbered placeholder in turn, so a major version of 3 gives
    // "<AppLocalDataLocation>/3/resources".
    const QString folder = QStringLiteral("%1/%2/resources")
                               .arg(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                               .arg(customization.GetProductVersion().major);
    return ioPath(folder.toStdString());
}

ioPath GetResourcesPath()
{
    // Requires the running QCoreApplication to be an App::Application with a customisation
    // manager, since both are dereferenced.
    const auto* application = qobject_cast<App::Application*>(QCoreApplication::instance());
    return GetResourcesPath(*application->GetCustomizationManager());
}

} // namespace Kaleon
