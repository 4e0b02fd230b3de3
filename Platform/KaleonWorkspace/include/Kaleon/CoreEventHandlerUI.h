#pragma once

#include "EventHandlerList.h"
#include "KaleonWorkspaceExport.h"
#include "PhotoCore/ICoreEventHandler.h"

#include <QObject>

#include <functional>
#include <map>
#include <string>

class QWidget;

namespace Kaleon {

class AfterErrorOpenController;

// Handles the core's error reports on the GUI thread: an event whose name has a callback goes
// to it; any other is logged at error level with its exception's text.
class KALEON_WORKSPACE_EXPORT CoreEventHandlerUI : public QObject, public PhotoCore::ICoreEventHandler
{
    Q_OBJECT

public:
    using ErrorCallback = std::function<void(const ThrowEvent&)>;

    CoreEventHandlerUI(QWidget* parent, AfterErrorOpenController* afterErrorOpen);
    ~CoreEventHandlerUI() override;

    void Throw(const ThrowEvent& event) override;
    // An empty callback removes the one held for the name.
    void SetErrorHandleCallback(const std::string& name, ErrorCallback callback);
    void SetHasMinorUpdate(bool hasMinorUpdate);
    bool HasMinorUpdate() const;

    // The core's usage events go to the handlers registered here, in registration order.
    Core::EventPublisher<PhotoCore::IStatisticsEventHandler>& GetStatisticsEventPublisher();
    void PublishStatisticsEvent(const std::string& name, const PhotoCore::ParamListString& params);

private:
    Core::EventHandlerList<PhotoCore::IStatisticsEventHandler> m_statistics;
    AfterErrorOpenController* m_afterErrorOpen;
    std::map<std::string, ErrorCallback> m_callbacks;
    bool m_hasMinorUpdate = false;
};

} // namespace Kaleon
