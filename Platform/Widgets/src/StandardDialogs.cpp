/*
 * Sends getExistingDirectory to the responder when one is set, and to Qt's static dialog
 * otherwise.
 */
#include "Gui/StandardDialogs.h"

namespace Gui {

namespace {
StandardDialogs::DirectoryResponder& Responder()
{
    // One function-local static, created on first use and shared by the whole process.
    static StandardDialogs::DirectoryResponder responder;
    return responder;
}
} // namespace

QString StandardDialogs::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                              QFileDialog::Options options)
{
    if (Responder())
        return Responder()(parent, caption, dir, options);
    return QFileDialog::getExistingDirectory(parent, caption, dir, options);
}

void StandardDialogs::SetDirectoryResponder(DirectoryResponder responder) { Responder() = std::move(responder); }

} // namespace Gui
