/*
 * Forwards address lookups and openings to the wrapped links manager, and turns an empty address
 * into an information notice.
 */
#include "LinksProxy.h"

#include "Util/AlertBox.h"
#include "Util/SpontaneousDialog.h"

#include <QApplication>

namespace Kaleon {

LinksProxy::LinksProxy(std::shared_ptr<App::ILinksManager> links) : m_links(std::move(links)) {}

LinksProxy::~LinksProxy() = default;

QString LinksProxy::GetUrl(App::URLKeys key) const
{
    // With no wrapped manager the address is empty, and OpenUrl then shows the notice for it.
    return m_links ? m_links->GetUrl(key) : QString();
}

void LinksProxy::OpenUrl(const QString& url)
{
    if (!url.isEmpty()) {
        if (m_links)
            m_links->OpenUrl(url);
        return;
    }
    // The notice's parent falls back to the main window registered with SpontaneousDialog when no
    // window is active; that may still be null.
    QWidget* parent = QApplication::activeWindow();
    if (parent == nullptr)
        parent = Util::SpontaneousDialog::GetMainWindow();
    Util::AlertBox(Util::AlertBox::Information, QCoreApplication::translate("Kaleon::LinksProxy", "Web page"),
                   QCoreApplication::translate("Kaleon::LinksProxy",
                                               "This version of the program has no web page for this item."),
                   QMessageBox::Ok, parent)
        .Exec();
}

} // namespace Kaleon
