#include "PicturePrint_p.h"

#include "PictureView_p.h"

#include <QPainter>
#include <QPrinter>

namespace Kaleon {

namespace {

// The rectangle a picture of size takes, centred in area.
QRect PlaceImage(const QSize& size, const QRect& area)
{
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(area.center());
    return rect;
}

} // namespace

QString PrintPicture(QPrinter& printer, const QImage& held, PictureSource& source, const std::atomic<bool>& abandoned)
{
    QString error;
    QImage image = held;
    if (image.isNull()) {
        if (const PictureSource::Pixels full = source.Full(&abandoned, &error))
            image = *full;
    }
    if (abandoned.load() || image.isNull())
        return error;
    const QRect page(0, 0, printer.width(), printer.height());
    const QRect place = PlaceImage(image.size().scaled(page.size(), Qt::KeepAspectRatio), page);
    // Averaged to the size it takes on the page, as it is shown.
    if (place.width() < image.width())
        image = AreaAveraged(image, place.size(), [&abandoned] { return abandoned.load(); });
    if (abandoned.load() || image.isNull())
        return error;
    QPainter painter(&printer);
    painter.drawImage(place, image);
    return {};
}

} // namespace Kaleon
