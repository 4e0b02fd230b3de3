/*
 * Wraps an inner drawing handler so that events raised on any core thread reach it through a
 * FunctorExecutionForwarder. Each event is copied into a function that the forwarder runs later.
 * The inner handler is read only when that function runs, so SetInnerHandler can swap or clear the
 * target between posting and delivery. A cleared target drops pending events.
 */
#include "Kaleon/DrawerEventHandlerUI.h"

#include "Util/FunctorExecutionForwarder.h"

namespace Kaleon {

DrawerEventHandlerUI::DrawerEventHandlerUI(PhotoCore::IDrawerEventHandler* inner)
    : m_inner(inner), m_forwarder(std::make_unique<Util::FunctorExecutionForwarder>())
{
}

DrawerEventHandlerUI::~DrawerEventHandlerUI() = default;

void DrawerEventHandlerUI::SetInnerHandler(PhotoCore::IDrawerEventHandler* inner)
{
    m_inner = inner;
}

// operation points to a virtual member of the interface, so calling through it still dispatches to
// the inner handler's override.
template <class Event>
void DrawerEventHandlerUI::Repost(void (PhotoCore::IDrawerEventHandler::*operation)(const Event&), const Event& event)
{
    // The copy travels with the function and dies with it, on whichever thread drops it last.
    m_forwarder->Forward([this, operation, copy = event] {
        if (m_inner != nullptr)
            (m_inner->*operation)(copy);
    });
}

void DrawerEventHandlerUI::OnUndo(const DrawerEventUndo& event) { Repost(&IDrawerEventHandler::OnUndo, event); }
void DrawerEventHandlerUI::OnFrame(const DrawerEventFrame& event) { Repost(&IDrawerEventHandler::OnFrame, event); }

void DrawerEventHandlerUI::OnChangeToSave(const DrawerEventChangeToSave& event)
{
    Repost(&IDrawerEventHandler::OnChangeToSave, event);
}

void DrawerEventHandlerUI::OnFrameTemporary(const DrawerEventFrameTemporary& event)
{
    Repost(&IDrawerEventHandler::OnFrameTemporary, event);
}

void DrawerEventHandlerUI::OnToolIdChange(const DrawerEventToolIdChange& event)
{
    Repost(&IDrawerEventHandler::OnToolIdChange, event);
}

void DrawerEventHandlerUI::OnShapeItem(const DrawerEventShapeItem& event)
{
    Repost(&IDrawerEventHandler::OnShapeItem, event);
}

// Progress alone is not reposted. It calls the inner handler at once, on the calling thread.
void DrawerEventHandlerUI::OnProgress(int percent)
{
    if (m_inner != nullptr)
        m_inner->OnProgress(percent);
}

void DrawerEventHandlerUI::OnMementoChanged(const DrawerEventMementoChanged& event)
{
    Repost(&IDrawerEventHandler::OnMementoChanged, event);
}

} // namespace Kaleon
