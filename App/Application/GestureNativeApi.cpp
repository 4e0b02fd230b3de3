/*
 * Holds the Api in use: a function-local static starts out as the default Api, whose calls all
 * fail, and SetApi swaps another one in.
 */
#include "GestureNativeApi_p.h"

namespace App {
namespace GestureNative {

namespace {

std::shared_ptr<Api>& Installed()
{
    static std::shared_ptr<Api> api = std::make_shared<Api>();
    return api;
}

} // namespace

Api::~Api() = default;

bool Api::GetGestureInfo(void*, Info*) { return false; }

bool Api::CloseGestureInfoHandle(void*) { return false; }

bool Api::SetGestureConfig(void*, std::uint32_t, std::uint32_t, const Config*, std::uint32_t) { return false; }

QPoint Api::ScreenToClient(void*, const QPoint& screen) { return screen; }

void* Api::GetParent(void*) { return nullptr; }

std::intptr_t Api::DefWindowProcW(void*, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }

Api& CurrentApi() { return *Installed(); }

std::shared_ptr<Api> SetApi(std::shared_ptr<Api> api)
{
    std::shared_ptr<Api> previous = std::move(Installed());
    // An empty pointer is replaced by a fresh default, so CurrentApi never dereferences null.
    Installed() = api ? std::move(api) : std::make_shared<Api>();
    return previous;
}

} // namespace GestureNative
} // namespace App
