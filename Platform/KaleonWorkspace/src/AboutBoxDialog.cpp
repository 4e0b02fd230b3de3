/*
 * Shows the about box as a modal rich-text message box with the product name as a heading, then
 * the description, then the home page as a link when one is given. The three manager arguments are
 * ignored.
 */
#include "App/AboutBoxDialog.h"

#include <QMessageBox>

namespace App {

void AboutBoxDialog::ShowAbout(const std::string& productName, const QString& description, const QString& homePage,
                               const std::shared_ptr<ICustomizationManager>&, const std::shared_ptr<ILinksManager>&,
                               const std::shared_ptr<ILookAndFeelManager>&, QWidget* parent)
{
    // Every piece put into the markup is HTML-escaped, so a name or description holding < or &
    // shows as typed.
    const QString name = QString::fromStdString(productName).toHtmlEscaped();
    QString text = QStringLiteral("<h3>%1</h3><p>%2</p>").arg(name, description.toHtmlEscaped());
    if (!homePage.isEmpty())
        text += QStringLiteral("<p><a href=\"%1\">%2</a></p>").arg(homePage.toHtmlEscaped(), homePage.toHtmlEscaped());
    // The title takes the raw name, since a window title is plain text.
    QMessageBox box(QMessageBox::NoIcon, QMessageBox::tr("About %1").arg(QString::fromStdString(productName)), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    box.exec();
}

} // namespace App
