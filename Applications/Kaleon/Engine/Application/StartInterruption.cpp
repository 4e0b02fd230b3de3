#include "StartInterruption.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include <glog/logging.h>

#include <string>

namespace Kaleon {

namespace {

std::string NameOf(const QDialog& dialog)
{
    const QString name = dialog.objectName();
    return name.isEmpty() ? dialog.metaObject()->className() : name.toStdString();
}

QDialog* ModalDialog(QObject* object)
{
    auto* dialog = qobject_cast<QDialog*>(object);
    return dialog != nullptr && dialog->isModal() ? dialog : nullptr;
}

// Closes the dialog as its window's close button would; a message box without an escape button
// refuses that, and is rejected.
void Dismiss(QDialog& dialog)
{
    LOG(INFO) << "The editor ends while it starts: its box " << NameOf(dialog) << " is closed unanswered";
    if (!dialog.close())
        dialog.reject();
}

} // namespace

StartInterruption::StartInterruption()
{
    qApp->installEventFilter(this);
}

StartInterruption::~StartInterruption() = default;

void StartInterruption::Request()
{
    m_requested = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QDialog* dialog = ModalDialog(window);
        if (dialog != nullptr && dialog->isVisible())
            Dismiss(*dialog);
    }
}

bool StartInterruption::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (QDialog* dialog = ModalDialog(watched); dialog != nullptr && dialog->isWindow()) {
            VLOG(30) << "A box opens in the start: " << NameOf(*dialog);
            // exec() enters the dialog's own loop after the show: closed from inside that loop,
            // the dialog ends it.
            if (m_requested)
                QMetaObject::invokeMethod(
                    dialog,
                    [dialog] {
                        if (dialog->isVisible())
                            Dismiss(*dialog);
                    },
                    Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Kaleon
