#pragma once

#include <QObject>

namespace Kaleon {

// A request to end the editor made while it starts, before its event loop runs. The start cannot
// end that loop yet, and its modal boxes (the statistics question, the command-line help) turn
// loops of their own that would keep it waiting for an answer. A request closes every modal
// dialog open then, and each one that opens later in the start, as its Cancel or No would
// (a message box answers its escape button, any other dialog is rejected); the start reads
// IsRequested at its end and then ends the editor from its event loop. Modal boxes that show
// while the object lives are logged at verbose level 30. GUI thread only; the object must go
// before the application object does.
class StartInterruption final : public QObject
{
public:
    StartInterruption();
    ~StartInterruption() override;

    // Closes the modal dialogs open now and from now on; idempotent.
    void Request();
    bool IsRequested() const { return m_requested; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool m_requested = false;
};

} // namespace Kaleon
