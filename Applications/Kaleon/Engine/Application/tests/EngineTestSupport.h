#pragma once

// The one editor application of the engine's test program, and a helper that answers modal
// questions.

#include "KaleonApplication.h"
#include "TestSupport/ModalAnswerer.h"

#include <functional>

namespace EngineTests {

Kaleon::Application& TheApplication();

// While it lives, hands every modal widget that appears to answer (once per widget).
class ModalAnswerer : public TestSupport::ModalAnswerer<QWidget>
{
public:
    explicit ModalAnswerer(const std::function<void(QWidget*)>& answer)
        : TestSupport::ModalAnswerer<QWidget>([answer](QWidget& modal) { answer(&modal); }, Answer::EveryNew)
    {
    }

    int questions() const { return Count(); }
};

} // namespace EngineTests
