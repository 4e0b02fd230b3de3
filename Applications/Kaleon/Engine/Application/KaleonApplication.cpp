/*
 * Builds the editor's application object. The base is constructed with the editor's lifetime
 * manager, the command line's photo is read ahead, and the customisation is made and passed
 * through the configure step. The media core is then started, and hot-key handlers and a
 * translator for core messages are registered. The configure hooks run inside configureApplication
 * and fill the context that feeds the extension manager its components. onStart chooses the file
 * dialog mode before the base start.
 */
#include "KaleonApplication.h"

#include "CommandLine.h"
#include "ComponentSetterTracker.h"
#include "CustomizationKaleon.h"
#include "KaleonConstants.h"
#include "KaleonManagers_p.h"
#include "StartOptions_p.h"

#include "App/ActionParser.h"
#include "App/ActionHandlers.h"
#include "Core/CoreManager.h"
#include "Core/CoreManagerOptions.h"
#include "Core/Localization.h"
#include "Conf/IFormatCodecVideo.h"
#include "Kaleon/ApplicationTrackerWrapper.h"
#include "Kaleon/HotkeyManager.h"
#include "Kaleon/PictureReadAhead.h"
#include "Kaleon/ShellUtil.h"
#include "Proc/ImplNames.h"

#include <QCommandLineParser>

#include <glog/logging.h>

namespace Kaleon {

namespace {

// Qt's own file dialogs in place of the system's.
constexpr int kQtFileDialogs = 1;
constexpr int kSystemFileDialogs = 0;

} // namespace

// Parses only this option; it counts as set when present with any value, e.g.
// "--use-qt-file-dialogs=1".
bool UsesQtFileDialogs(const QStringList& arguments)
{
    const QCommandLineOption qtFileDialogs(QStringLiteral("use-qt-file-dialogs"),
                                           QStringLiteral("switching file dialogs to qt"),
                                           QStringLiteral("useQtFileDialogs"));
    QCommandLineParser parser;
    parser.addOption(qtFileDialogs);
    // Other options belong to others: unknown ones and parse errors are no concern here.
    parser.parse(arguments);
    return parser.isSet(qtFileDialogs);
}

// m_componentSetterTracker is declared, and so built, before m_extensionManager, which registers
// with this context at once and takes the gateway it holds then.
Application::Application(int& argc, char** argv)
    : App::ConfigurableApplicationMedia(argc, argv, true, std::make_shared<KaleonLifetimeManager>()),
      m_componentSetterTracker(std::make_shared<Tracking::ComponentSetterTracker>()),
      m_extensionManager(this)
{
    // The mediator opens this photo once the main window shows; meanwhile a worker decodes it.
    const ioPath photo = InputFileOf(argc, argv, testing().getCommandLineArguments());
    // No read-ahead is made when the command line names no photo.
    if (!photo.empty())
        m_inputReadAhead = std::make_unique<PictureReadAhead>(QByteArray::fromStdString(photo.utf8string()));
    m_customization = std::make_shared<CustomizationKaleon>(CUSTOMIZATION_FILE);
    // configureApplication runs the configure hooks, which use m_customization and
    // m_componentSetterTracker, so both must exist before this call.
    configureApplication(prepareCustomizationManager(m_customization), CATALOGUE_MODULES, std::string());
    // The core starts after the configure step, so its tracker can reach the wrapper made in
    // configureTracking.
    InitializeCore();
    m_widgetControlsParser = new App::WidgetControlsParser(this);

    // actionParser() is the parser set in configureParsers; only handlers that are hot-key editors
    // join the hot-key manager.
    for (App::AbstractHandler* handler : actionParser()->handlers()) {
        if (dynamic_cast<App::IHotkeyEditor*>(handler) != nullptr)
            HotkeyManager::get().addHandler(handler);
    }

    // Core messages are translated by Qt, with the core's context string as the translation
    // context.
    Core::GetLocalizationManager().Register({Core::CoreManager::MESSAGE_DOMAIN},
                                            [](const char* text, const char* context) {
                                                return QCoreApplication::translate(context, text).toStdString();
                                            });

    // Only the requester made during the configure step asks through the signal; one made
    // later, for a replaced component, has no callback.
    if (const std::shared_ptr<App::AutoUpdateRequester>& requester = m_extensionManager.extension<5>())
        requester->setAutoUpdateRequestCallback([this] { emit AutoUpdateCheckRequested(); });
}

Application::~Application() = default;

void Application::EndReadAhead()
{
    m_inputReadAhead.reset();
}

App::WidgetControlsParser* Application::GetWidgetControlsParser() const { return m_widgetControlsParser; }

std::shared_ptr<StatisticsEventHandler> Application::GetStatisticsEventHandler() const
{
    // Null when configureTracking made no wrapper, or one of another type.
    const auto* wrapper = dynamic_cast<const ApplicationTrackerWrapper*>(m_applicationTrackerWrapper.get());
    if (wrapper == nullptr) {
        LOG(ERROR) << "The application has no usage-tracker wrapper of the editor";
        return nullptr;
    }
    return wrapper->GetStatisticsEventHandler();
}

const EditorExtensions& Application::GetExtensionManager() const { return m_extensionManager; }

void Application::onStart()
{
    // The mode must be set before the base start.
    SetFileDialogMode(UsesQtFileDialogs(QCoreApplication::arguments()) ? kQtFileDialogs : kSystemFileDialogs);
    App::ConfigurableApplicationMedia::onStart();
}

void Application::InitializeCore()
{
    using Core::CoreManagerOptions;
    Core::CoreManager& core = Core::CoreManager::Instance();
    // One white-list entry: the Media Foundation implementation with coder type 1, allowed for
    // H.265.
    const Core::WhiteListCodecs whiteList{{Proc::ImplNames::MEDIA_FOUNDATION, CoreManagerOptions::CoderType(1),
                                           {Conf::IFormatCodecVideo::CODEC_ID_H265}}};
    Core::ModuleOptions options;
    Core::Utils::SetModuleOption(options, CoreManagerOptions::MODULE_CODEC_FACTORY,
                                 Core::Utils::WhiteListCodecsToModuleOptions(whiteList));
    // The core's tracker reports through the application tracker the factory holds at this moment.
    const boost::intrusive_ptr<Proc::ICoreTracker> tracker(
        new Tracking::CoreTracker(Tracking::ApplicationTrackerFactory::getApplicationTracker()));
    core.Initialize({}, options, tracker, {});
    // Blocks until the core is initialised, so factories read afterwards, as CoreFactories does,
    // are available.
    core.WaitUntilInitialized();
}

} // namespace Kaleon
