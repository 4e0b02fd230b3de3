/*
 * Backs the shell hooks simply: a Fusion style wrapped in a proxy, an empty modal-dialog hook, and
 * an atomically stored file-dialog mode.
 */
#include "Kaleon/ShellUtil.h"

#include <QProxyStyle>
#include <QStyleFactory>

#include <atomic>

namespace Kaleon {

namespace {
// Starts at 0, the system's dialogs, until SetFileDialogMode changes it.
std::atomic<int> s_fileDialogMode{0};
}

QStyle* CreateCustomStyle(QApplication*, int)
{
    return new QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void ModalDialogOrderKeeperInit() {}

void SetFileDialogMode(int mode) { s_fileDialogMode = mode; }

int FileDialogMode() { return s_fileDialogMode; }

} // namespace Kaleon
