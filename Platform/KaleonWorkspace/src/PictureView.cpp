#include "PictureView_p.h"

#include "StopOnExit_p.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Kaleon {

namespace {

// The picture pixels that one of `to` shown pixels covers in a line of `from` (to <= from), in
// whole units of 1/to of a picture pixel, which are also 1/from of a shown pixel: first with
// firstWeight units, the whole ones after it (`to` units each), and last with lastWeight units.
struct Cover
{
    Cover(int shown, int from, int to)
    {
        const qint64 start = qint64(shown) * from;
        const qint64 end = start + from;
        first = int(start / to);
        last = int((end - 1) / to);
        firstWeight = quint64(std::min(qint64(first + 1) * to, end) - start);
        lastWeight = first == last ? 0 : quint64(end - qint64(last) * to);
    }

    int first;
    int last;
    quint64 firstWeight;
    quint64 lastWeight;
};

// The lines of a picture as premultiplied ARGB; others than RGB32 and premultiplied ARGB are
// converted a band of lines at a time, so that no copy of the whole picture is made.
class Lines
{
public:
    explicit Lines(const QImage& picture)
        : m_picture(picture), m_direct(picture.format() == QImage::Format_RGB32 ||
                                       picture.format() == QImage::Format_ARGB32_Premultiplied),
          m_bandHeight(std::max(1, (1 << 20) / std::max(1, picture.width() * 4)))
    {
    }

    const QRgb* At(int y)
    {
        if (m_direct)
            return reinterpret_cast<const QRgb*>(m_picture.constScanLine(y));
        if (y < m_first || y >= m_first + m_band.height()) {
            m_first = y;
            const int height = std::min(m_bandHeight, m_picture.height() - y);
            // The band is read in place, but for a colour table, which a copy takes along.
            const QImage band = m_picture.colorCount() > 0
                                    ? m_picture.copy(0, y, m_picture.width(), height)
                                    : QImage(m_picture.constScanLine(y), m_picture.width(), height,
                                             m_picture.bytesPerLine(), m_picture.format());
            m_band = band.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        return reinterpret_cast<const QRgb*>(m_band.constScanLine(y - m_first));
    }

private:
    const QImage& m_picture;
    const bool m_direct;
    const int m_bandHeight;
    QImage m_band;
    int m_first = 0;
};

// The picture's lines spread over the shown width, four sums (alpha, red, green, blue) per shown
// pixel, each gathering `from` units of weight; the last line asked for is kept, as the next
// shown row begins with it.
class SpreadLines
{
public:
    SpreadLines(const QImage& picture, int to)
        : m_lines(picture), m_from(picture.width()), m_to(to), m_spread(4 * std::size_t(to))
    {
    }

    const std::vector<quint64>& At(int y)
    {
        if (y == m_y)
            return m_spread;
        m_y = y;
        const QRgb* line = m_lines.At(y);
        const auto channel = [](QRgb pixel, int c) { return quint64(pixel >> (24 - 8 * c) & 0xFF); };
        for (int x = 0; x < m_to; ++x) {
            const Cover cover(x, m_from, m_to);
            quint64 whole[4] = {};
            for (int k = cover.first + 1; k < cover.last; ++k) {
                const QRgb pixel = line[k];
                for (int c = 0; c < 4; ++c)
                    whole[c] += channel(pixel, c);
            }
            quint64* sum = &m_spread[4 * std::size_t(x)];
            for (int c = 0; c < 4; ++c)
                sum[c] = channel(line[cover.first], c) * cover.firstWeight +
                         channel(line[cover.last], c) * cover.lastWeight + whole[c] * quint64(m_to);
        }
        return m_spread;
    }

private:
    Lines m_lines;
    const int m_from;
    const int m_to;
    std::vector<quint64> m_spread;
    int m_y = -1;
};

// Rows first to end of picture scaled to `size`, into bits (bytesPerLine apart).
void AverageRows(const QImage& picture, const QSize& size, int first, int end, uchar* bits, qsizetype bytesPerLine)
{
    const bool opaque = !picture.hasAlphaChannel();
    const int fromY = picture.height();
    // Each shown pixel gathers width × height units of weight.
    const quint64 area = quint64(picture.width()) * quint64(fromY);
    SpreadLines lines(picture, size.width());
    std::vector<quint64> sums(4 * std::size_t(size.width()));
    std::vector<quint64> whole(sums.size());
    for (int row = first; row < end; ++row) {
        const Cover cover(row, fromY, size.height());
        std::fill(whole.begin(), whole.end(), 0);
        for (int y = cover.first + 1; y < cover.last; ++y) {
            const std::vector<quint64>& line = lines.At(y);
            for (std::size_t i = 0; i < whole.size(); ++i)
                whole[i] += line[i];
        }
        const std::vector<quint64>& top = lines.At(cover.first);
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] = top[i] * cover.firstWeight + whole[i] * quint64(size.height());
        const std::vector<quint64>& bottom = lines.At(cover.last);
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] += bottom[i] * cover.lastWeight;
        auto* out = reinterpret_cast<QRgb*>(bits + row * bytesPerLine);
        for (int x = 0; x < size.width(); ++x) {
            const quint64* sum = &sums[4 * std::size_t(x)];
            const auto mean = [&](int c) { return int((sum[c] + area / 2) / area); };
            out[x] = qRgba(mean(1), mean(2), mean(3), opaque ? 255 : mean(0));
        }
    }
}

} // namespace

QImage AreaAveraged(const QImage& picture, const QSize& size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    const bool opaque = !picture.hasAlphaChannel();
    QImage scaled(size.boundedTo(picture.size()), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (scaled.isNull())
        return {};
    // Taken here: a worker taking them would detach the image under the others.
    uchar* const bits = scaled.bits();
    const qsizetype bytesPerLine = scaled.bytesPerLine();
    // A large picture is shared out in bands of rows, which read the picture lines they need each.
    const qint64 pixels = qint64(picture.width()) * picture.height();
    const int parts = int(std::clamp<qint64>(pixels >> 22, 1, std::min(QThread::idealThreadCount(), scaled.height())));
    const auto rows = [&](int part) {
        AverageRows(picture, scaled.size(), scaled.height() * part / parts, scaled.height() * (part + 1) / parts,
                    bits, bytesPerLine);
    };
    std::vector<std::thread> workers;
    for (int part = 1; part < parts; ++part) {
        try {
            workers.emplace_back(rows, part);
        } catch (const std::system_error&) {
            rows(part);
        }
    }
    rows(0);
    for (std::thread& worker : workers)
        worker.join();
    return scaled;
}

namespace {

// Pictures up to this many pixels are averaged on the GUI thread, which takes no longer than a
// moment; larger ones on a worker, shown meanwhile as a painter samples them.
constexpr qint64 AVERAGED_AT_ONCE = qint64(1) << 24;

// The picture scaled to size as a painter samples it: quick, as it reads a few pixels of the
// picture for each one it makes, but fine detail comes out as patterns.
QImage Sampled(const QImage& full, const QSize& size)
{
    QImage sampled(size, full.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    sampled.fill(Qt::transparent);
    QPainter painter(&sampled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(sampled.rect(), full);
    return sampled;
}

} // namespace

// What a worker averaging the picture shares with the view: the view, until it goes.
struct PictureView::Link
{
    std::mutex mutex;
    PictureView* view;
};

PictureView::PictureView(Decoder decoder, QWidget* parent)
    : QWidget(parent), m_decoder(std::move(decoder)), m_link(std::make_shared<Link>())
{
    m_link->view = this;
    setObjectName(QStringLiteral("imageView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A window being resized asks for the full-size pixels at every step: they stay a moment
    // after their last use instead of being decoded each time.
    m_release.setSingleShot(true);
    m_release.setInterval(1000);
    connect(&m_release, &QTimer::timeout, this, [this] { m_full = QImage(); });
}

PictureView::~PictureView()
{
    // A worker still averaging finishes on its own and drops what it made.
    const std::lock_guard<std::mutex> lock(m_link->mutex);
    m_link->view = nullptr;
}

void PictureView::SetPicture(QImage full, QByteArray encoded, QByteArray format)
{
    m_release.stop();
    m_encoded = std::move(encoded);
    m_format = std::move(format);
    m_size = full.size();
    ++m_picture;
    m_wanted = QSize();
    m_shown = QImage();
    m_full = std::move(full);
    Show(Target(devicePixelRatioF()).size());
    if (!m_encoded.isEmpty())
        m_full = QImage();
    update();
}

void PictureView::Show(const QSize& size)
{
    if (size == m_size || qint64(m_size.width()) * m_size.height() <= AVERAGED_AT_ONCE) {
        m_wanted = QSize();
        QImage full = Full();
        m_shown = size == m_size ? full : AreaAveraged(full, size);
        m_final = true;
        if (m_shown.size() != m_size) {
            m_full = std::move(full);
            ReleaseLater();
        }
        return;
    }
    if (size == m_wanted)
        return;
    m_wanted = size;
    if (!m_full.isNull()) {
        m_shown = Sampled(m_full, size);
        m_final = false;
        ReleaseLater();
    }
    if (!m_averaging)
        Average();
}

void PictureView::ReleaseLater()
{
    // Pixels with no bytes to decode them from again are the picture itself.
    if (!m_encoded.isEmpty())
        m_release.start();
}

void PictureView::Average()
{
    m_averaging = true;
    // The worker decodes the picture itself when its pixels are not kept.
    QImage full = m_full;
    QByteArray encoded = full.isNull() ? m_encoded : QByteArray();
    // The application's end waits for Qt's pool and deletes it; an exit() without that end
    // leaves the pool's tasks running while the static objects they may use go. Never let go of.
    static const StopOnExit* const averagingsEnd = new StopOnExit([] {
        if (QThreadPool* pool = QThreadPool::globalInstance())
            pool->waitForDone();
    });
    (void)averagingsEnd;
    QThreadPool::globalInstance()->start([full = std::move(full), encoded = std::move(encoded), decoder = m_decoder,
                                          link = m_link, picture = m_picture, size = m_wanted] {
        const QImage source = full.isNull() ? decoder(encoded, nullptr) : full;
        QImage averaged = AreaAveraged(source, size);
        const std::lock_guard<std::mutex> lock(link->mutex);
        if (link->view == nullptr)
            return;
        QMetaObject::invokeMethod(
            link->view,
            [view = link->view, picture, size, source, averaged = std::move(averaged)] {
                view->Averaged(picture, size, source, averaged);
            },
            Qt::QueuedConnection);
    });
}

void PictureView::Averaged(quint64 picture, const QSize& size, const QImage& full, const QImage& averaged)
{
    m_averaging = false;
    if (picture == m_picture) {
        if (m_full.isNull() && !full.isNull()) {
            m_full = full;
            ReleaseLater();
        }
        if (size == m_wanted) {
            m_wanted = QSize();
            // Pixels that could not be decoded again leave the picture as it was shown.
            m_shown = averaged.isNull() ? m_shown.scaled(size) : averaged;
            m_final = true;
            update();
            return;
        }
    }
    if (m_wanted.isValid())
        Average();
}

QImage PictureView::Full(QString* error) const
{
    if (!m_full.isNull())
        return m_full;
    if (m_shown.size() == m_size)
        return m_shown;
    if (m_encoded.isEmpty())
        return {};
    return m_decoder(m_encoded, error);
}

QSize PictureView::ActualSize() const
{
    const qreal ratio = devicePixelRatioF();
    return {int(std::ceil(m_size.width() / ratio)), int(std::ceil(m_size.height() / ratio))};
}

QRect PictureView::Target(qreal ratio) const
{
    const QSize area = (QSizeF(size()) * ratio).toSize();
    QSize shown = m_size;
    if (fit && (shown.width() > area.width() || shown.height() > area.height()))
        shown = shown.scaled(area, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QRect target(QPoint(0, 0), shown);
    target.moveCenter(QRect(QPoint(0, 0), area).center());
    return target;
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (!HasPicture())
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QRect target = Target(ratio);
    if (m_shown.size() != target.size() || !m_final)
        Show(target.size());
    // In pixels of the screen: the painter then places the picture's pixels one on one, where
    // drawing it in the widget's units would scale it by the ratio again, with rounding that
    // repeats a pixel now and then when the ratio is not whole.
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    if (m_shown.size() == target.size()) {
        painter.drawImage(target.topLeft(), m_shown);
    } else {
        // What was shown before, until the picture is averaged to the new size.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_shown);
    }
}

PictureArea::PictureArea(PictureView* view, QWidget* parent) : QScrollArea(parent), m_view(view)
{
    setObjectName(QStringLiteral("pictureArea"));
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setWidget(view);
    setWidgetResizable(true);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, this, &PictureArea::UpdateCursor);
}

void PictureArea::SetFit(bool fit)
{
    m_view->fit = fit;
    const bool ownSize = !fit && m_view->HasPicture();
    setWidgetResizable(!ownSize);
    if (ownSize) {
        m_view->resize(m_view->ActualSize());
        // The bars show or hide in a queued call, which changes their ranges again.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
            bar->setValue((bar->minimum() + bar->maximum()) / 2);
    }
    m_view->update();
}

void PictureArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !Scrolls()) {
        QScrollArea::mousePressEvent(event);
        return;
    }
    m_dragFrom = event->globalPos();
    m_view->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void PictureArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragFrom) {
        QScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint moved = event->globalPos() - *m_dragFrom;
    m_dragFrom = event->globalPos();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
    event->accept();
}

void PictureArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragFrom || event->button() != Qt::LeftButton) {
        QScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_dragFrom.reset();
    UpdateCursor();
    event->accept();
}

bool PictureArea::Scrolls() const
{
    return horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0;
}

void PictureArea::UpdateCursor()
{
    if (m_dragFrom)
        return;
    if (Scrolls())
        m_view->setCursor(Qt::OpenHandCursor);
    else
        m_view->unsetCursor();
}

} // namespace Kaleon
