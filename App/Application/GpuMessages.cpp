/*
 * Builds translated rich-text messages that end in a link. The message text is only marked for the
 * translation tools where it is written. WithLink looks up the translation at run time in the
 * "SharedMessages" context. It then fills %1 with the escaped URL and %2 with the escaped link
 * style.
 */
#include "GpuMessages.h"

#include <QCoreApplication>
#include <QVariant>

namespace {

QString WithLink(const char* text, const QString& url)
{
    // Without an application object the style is empty, giving the link an empty style attribute.
    const QCoreApplication* application = QCoreApplication::instance();
    // An unset property converts to an empty string.
    const QString style = application != nullptr ? application->property("linkStyle").toString() : QString();
    // Both go inside double-quoted attributes: a quote in either must not end the attribute.
    return QCoreApplication::translate("SharedMessages", text).arg(url.toHtmlEscaped(), style.toHtmlEscaped());
}

} // namespace

QString GetGPUNeedSetupDriverMessage(const QString& url)
{
    // The context named here must match the one WithLink translates in, or the translated text is
    // never found.
    return WithLink(QT_TRANSLATE_NOOP(
                        "SharedMessages",
                        "NVIDIA<sup>&reg;</sup> CUDA&#8482; acceleration has been disabled in NVIDIA<sup>&reg;</sup> "
                        "Control Panel. To enable CUDA&#8482; acceleration for Tarsel Glintway, select "
                        "<b>High-performance NVIDIA<sup>&reg;</sup> processor</b> as your preferred graphics "
                        "processor in NVIDIA<sup>&reg;</sup> Control Panel.<br><br><a href=\"%1\" "
                        "style=\"%2\">Detailed Instructions</a>"),
                    url);
}

QString GetGPUUnsupportedDriverMessage(const QString& url)
{
    // The marked text stays untranslated until WithLink passes it through translate().
    return WithLink(QT_TRANSLATE_NOOP(
                        "SharedMessages",
                        "Unfortunately, the currently installed graphics card driver does not support "
                        "NVIDIA<sup>&reg;</sup> CUDA&#8482; acceleration.<br><br>You can install an earlier version "
                        "of the NVIDIA<sup>&reg;</sup> graphics card driver to enable CUDA&#8482; acceleration. To "
                        "do that, simply download the installation package and follow the manufacturer's "
                        "instructions to install the driver.<br><br><a href=\"%1\" style=\"%2\">Download "
                        "Driver</a>"),
                    url);
}
