#pragma once

#include "EventHandlerList.h"
#include "SyncExecutePolicy.h"

namespace App {

// Told when a component setter's component is replaced.
class ComponentSetterObserver
{
public:
    virtual ~ComponentSetterObserver() = default;
    virtual void OnComponentSet() = 0;
};

// A holder of one component that observers follow.
class IComponentSetter
{
public:
    virtual ~IComponentSetter() = default;
};

// Holds one component of type T through Ptr (null at first) and tells its observers,
// synchronously and in registration order, whenever Set replaces it.
template <class T, class Ptr>
class ComponentSetter : public IComponentSetter,
                        public Core::EventHandlerList<ComponentSetterObserver, Core::SyncExecutePolicy>
{
public:
    const Ptr& Get() const { return m_component; }

    // Setting the component already held tells nobody.
    void Set(const Ptr& component)
    {
        if (component == m_component)
            return;
        m_component = component;
        this->Notify([](ComponentSetterObserver* observer) { observer->OnComponentSet(); });
    }

private:
    Ptr m_component;
};

} // namespace App
