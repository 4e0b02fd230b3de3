#pragma once

#include "EventHandlerList.h"
#include "EventPublisher.h"
#include "SyncExecutePolicy.h"
#include "TApplicationContextObservers.h"

#include <boost/any.hpp>

#include <algorithm>
#include <list>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace App {

// A typed registry of shared components, at most one per interface of Is, with observers told
// synchronously whenever one is replaced.
//
// GUI thread only: the component list has no lock. Observers may call Get, Set, Register and
// Unregister on the same context from inside OnComponentChanged; a Set from there runs its own
// pass at once, inside the outer one. Destruction tells nobody: the observer list goes first,
// then the components, front to back.
template <class... Is>
class APPLICATION_EXPORT IApplicationContext
    : public Core::EventPublisher<TApplicationContextObservers<Is...>>
{
public:
    using Observer = TApplicationContextObservers<Is...>;

    IApplicationContext() = default;
    IApplicationContext(const IApplicationContext&) = delete;
    IApplicationContext& operator=(const IApplicationContext&) = delete;
    ~IApplicationContext() override = default;

    void RegisterEventHandler(Observer* observer) override { m_observers.RegisterEventHandler(observer); }
    void UnregisterEventHandler(Observer* observer) override { m_observers.UnregisterEventHandler(observer); }

    // The component held for I, or an empty pointer. Never throws.
    template <class I>
    std::shared_ptr<I> Get() const
    {
        const auto found = Find<I>(m_components);
        return found == m_components.end() ? std::shared_ptr<I>() : *boost::unsafe_any_cast<std::shared_ptr<I>>(&*found);
    }

    // Stores component for I unless the same object (or two empty pointers) is held already;
    // the element moves to the end of the list. Then every observer is told (component,
    // previous) in registration order; the previous component lives until the pass has ended.
    // An observer's exception leaves Set with the new component stored.
    template <class I>
    void Set(const std::shared_ptr<I>& component)
    {
        static_assert((std::is_same<I, Is>::value || ...), "I is not a component interface of this context");
        const std::shared_ptr<I> previous = Get<I>();
        if (previous.get() == component.get())
            return;
        const std::shared_ptr<I> current = component;
        // The new element is made before the old one goes, so that a failing allocation
        // leaves the context as it was.
        std::list<boost::any> element;
        element.emplace_back(current);
        const auto found = Find<I>(m_components);
        if (found != m_components.end())
            m_components.erase(found);
        m_components.splice(m_components.end(), element);
        m_observers.Notify([&current, &previous](Observer* observer) {
            static_cast<TApplicationContextObserver<I>*>(observer)->OnComponentChanged(current, previous);
        });
    }

private:
    // Only an element stored as std::shared_ptr<I> matches; type_info equality holds across
    // libraries (the names are compared).
    template <class I>
    static typename std::list<boost::any>::const_iterator Find(const std::list<boost::any>& components)
    {
        return std::find_if(components.begin(), components.end(),
                            [](const boost::any& component) { return component.type() == typeid(std::shared_ptr<I>); });
    }

    std::list<boost::any> m_components;
    Core::EventHandlerList<Observer, Core::SyncExecutePolicy> m_observers;
};

} // namespace App
