#pragma once

// The start-time extensions of a program, made from the components of its application context
// as they arrive and started, in a fixed order, when the lifetime manager starts:
//
//   using Extensions = App::ExtensionManager<
//       App::Helpers::Creator<App::InstallerUpdater, App::IProductSettingsManager>,
//       App::Helpers::Creator<App::AutoUpdateRequester, App::ICustomizationManager, App::IProductSettingsManager>>;
//   Extensions extensions(&application);  // the application is the context
//
// Each creator lists its extension's constructor arguments; the extension is built as soon as
// the last of them is in the context, and built anew whenever one of them is replaced.

#include "ILifetimeManager.h"
#include "ITopManager.h"
#include "LifetimeObserver.h"
#include "TemplateTopManagerObserver.h"

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>

namespace App {

namespace Helpers {

// Makes an Ext from components of the interfaces Is (its constructor's arguments, in order).
template <class Ext, class... Is>
class Creator
{
public:
    using Extension = Ext;

    template <class I>
    static constexpr bool Takes = (std::is_same_v<I, Is> || ...);

    // Stores component; when it differs from the one held and every component is then present,
    // a new extension replaces the one held. A missing component keeps the extension held.
    template <class I>
    void Set(const std::shared_ptr<I>& component)
    {
        std::shared_ptr<I>& stored = std::get<std::shared_ptr<I>>(m_components);
        if (stored == component)
            return;
        stored = component;
        if ((std::get<std::shared_ptr<Is>>(m_components) && ...)) {
            m_extension = std::apply([](const auto&... components) { return std::make_shared<Ext>(components...); },
                                     m_components);
        }
    }

    // Null until all components have arrived.
    const std::shared_ptr<Ext>& extension() const { return m_extension; }

private:
    std::tuple<std::shared_ptr<Is>...> m_components;
    // Declared last: the extension goes before the components it was made from.
    std::shared_ptr<Ext> m_extension;
};

} // namespace Helpers

// Owns one creator per extension, follows the context's component changes and starts the
// extensions in the creators' order. Built after the context holds its lifetime manager and
// destroyed while the context still lives. GUI thread only.
template <class... Creators>
class ExtensionManager : public TemplateTopManagerObserver<ExtensionManager<Creators...>>, public LifetimeObserver
{
public:
    // Registers with the context and its lifetime manager, and takes the gateway the context
    // holds now; the other components arrive as the context is filled.
    explicit ExtensionManager(ITopManager* context) : m_context(context)
    {
        m_context->RegisterEventHandler(this);
        if (const std::shared_ptr<ILifetimeManager> lifetime = m_context->template Get<ILifetimeManager>())
            lifetime->RegisterEventHandler(this);
        OnChanged(m_context->template Get<ExternalStimulus::IGateway>(), {});
    }

    ~ExtensionManager() override
    {
        if (const std::shared_ptr<ILifetimeManager> lifetime = m_context->template Get<ILifetimeManager>())
            lifetime->UnregisterEventHandler(this);
        m_context->UnregisterEventHandler(this);
    }

    ExtensionManager(const ExtensionManager&) = delete;
    ExtensionManager& operator=(const ExtensionManager&) = delete;

    // Every creator that takes I receives current.
    template <class I>
    void OnChanged(const std::shared_ptr<I>& current, const std::shared_ptr<I>&)
    {
        std::apply([&current](auto&... creators) { (Offer(creators, current), ...); }, m_creators);
    }

    // Starts the extensions in the creators' order; one that does not exist yet is skipped.
    void onStart() override
    {
        std::apply([](const auto&... creators) { (Start(creators.extension()), ...); }, m_creators);
    }

    // The extension of the N-th creator; null until made.
    template <std::size_t N>
    const auto& extension() const
    {
        return std::get<N>(m_creators).extension();
    }

private:
    template <class Creator, class I>
    static void Offer(Creator& creator, const std::shared_ptr<I>& current)
    {
        if constexpr (Creator::template Takes<I>)
            creator.Set(current);
    }

    template <class Ext>
    static void Start(const std::shared_ptr<Ext>& extension)
    {
        if (extension)
            extension->onStart();
    }

    ITopManager* m_context;
    std::tuple<Creators...> m_creators;
};

} // namespace App
