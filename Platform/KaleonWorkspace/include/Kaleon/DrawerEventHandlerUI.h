#pragma once

#include "KaleonWorkspaceExport.h"
#include "PhotoCore/IDrawerEventHandler.h"

#include <memory>

namespace Util {
class FunctorExecutionForwarder;
}

namespace Kaleon {

// Takes the core's drawing events on any thread and hands copies of them to an inner handler on
// the GUI thread; progress alone is passed on at once, on the caller's thread. Create and
// destroy it on the GUI thread; events still pending then are dropped with their copies.
class KALEON_WORKSPACE_EXPORT DrawerEventHandlerUI : public PhotoCore::IDrawerEventHandler
{
public:
    // inner is not owned and must outlive this object; without one, events are dropped.
    explicit DrawerEventHandlerUI(PhotoCore::IDrawerEventHandler* inner);
    ~DrawerEventHandlerUI() override;

    void OnUndo(const DrawerEventUndo& event) override;
    void OnFrame(const DrawerEventFrame& event) override;
    void OnChangeToSave(const DrawerEventChangeToSave& event) override;
    void OnFrameTemporary(const DrawerEventFrameTemporary& event) override;
    void OnToolIdChange(const DrawerEventToolIdChange& event) override;
    void OnShapeItem(const DrawerEventShapeItem& event) override;
    void OnProgress(int percent) override;
    void OnMementoChanged(const DrawerEventMementoChanged& event) override;

protected:
    // GUI thread only.
    void SetInnerHandler(PhotoCore::IDrawerEventHandler* inner);

private:
    template <class Event>
    void Repost(void (PhotoCore::IDrawerEventHandler::*operation)(const Event&), const Event& event);

    PhotoCore::IDrawerEventHandler* m_inner;
    std::unique_ptr<Util::FunctorExecutionForwarder> m_forwarder;
};

} // namespace Kaleon
