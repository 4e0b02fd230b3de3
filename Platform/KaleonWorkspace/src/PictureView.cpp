#include "PictureView_p.h"

#include "PictureMemory_p.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QThread>

#include <algorithm>
#include <atomic>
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

// The rows asked between two looks at whether the averaging was stopped.
constexpr int ROWS_PER_LOOK = 8;

// Rows first to end of picture scaled to `size`, into bits (bytesPerLine apart); false when
// stopped returned true.
bool AverageRows(const QImage& picture, const QSize& size, int first, int end, uchar* bits, qsizetype bytesPerLine,
                 const std::function<bool()>& stopped)
{
    const bool opaque = !picture.hasAlphaChannel();
    const int fromY = picture.height();
    // Each shown pixel gathers width × height units of weight.
    const quint64 area = quint64(picture.width()) * quint64(fromY);
    SpreadLines lines(picture, size.width());
    std::vector<quint64> sums(4 * std::size_t(size.width()));
    std::vector<quint64> whole(sums.size());
    for (int row = first; row < end; ++row) {
        if ((row - first) % ROWS_PER_LOOK == 0 && stopped && stopped())
            return false;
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
    return true;
}

} // namespace

QImage AreaAveraged(const QImage& picture, const QSize& size, const std::function<bool()>& stopped)
{
    // A large picture is shared out in bands of rows, which read the picture lines they need each.
    const qint64 pixels = qint64(picture.width()) * picture.height();
    return AreaAveragedInBands(picture, size, stopped,
                               int(std::clamp<qint64>(pixels >> 22, 1, QThread::idealThreadCount())));
}

QImage AreaAveragedInBands(const QImage& picture, const QSize& size, const std::function<bool()>& stopped, int bands)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    const bool opaque = !picture.hasAlphaChannel();
    const QSize scaledSize = size.boundedTo(picture.size());
    const QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    Util::MemoryReservation memory = Util::MemoryBudget::Reserve(PictureBytes(scaledSize, format));
    if (!memory)
        return {};
    QImage scaled(scaledSize, format);
    if (scaled.isNull())
        return {};
    // Taken here: a worker taking them would detach the image under the others.
    uchar* const bits = scaled.bits();
    const qsizetype bytesPerLine = scaled.bytesPerLine();
    const int parts = std::clamp(bands, 1, scaled.height());
    std::atomic<bool> whole{true};
    FillWatch fill(memory, bytesPerLine);
    const auto rows = [&](int part) {
        // Asked before each ROWS_PER_LOOK rows: the rows before were written.
        bool first = true;
        const auto stoppedOrLacking = [&] {
            return (stopped && stopped()) || !fill.Filled(std::exchange(first, false) ? 0 : ROWS_PER_LOOK);
        };
        if (!AverageRows(picture, scaled.size(), scaled.height() * part / parts, scaled.height() * (part + 1) / parts,
                         bits, bytesPerLine, stoppedOrLacking))
            whole.store(false);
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
    return whole.load() ? HoldingMemory(std::move(scaled), std::move(memory)) : QImage();
}

namespace {

// The picture scaled to size as a painter samples it: quick, as it reads a few pixels of the
// picture for each one it makes, but fine detail comes out as patterns. Null when its memory
// cannot be had, or the process may no longer have it as it is made.
QImage Sampled(const QImage& full, const QSize& size)
{
    const QImage::Format format = full.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    Util::MemoryReservation memory = Util::MemoryBudget::Reserve(PictureBytes(size, format));
    if (!memory)
        return {};
    QImage sampled(size, format);
    if (sampled.isNull())
        return {};
    FillWatch watch(memory, sampled.bytesPerLine());
    QPainter painter(&sampled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool whole = FillInBands(sampled, watch, [&painter, &sampled, &full](int first, int end) {
        const QRect band(0, first, sampled.width(), end - first);
        painter.setClipRect(band);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(band, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(sampled.rect(), full);
    });
    painter.end();
    return whole ? HoldingMemory(std::move(sampled), std::move(memory)) : QImage();
}

// The size of the copy that a picture much larger than the screens keeps for fitting: twice the
// largest screen's size (screens, else that of the screens at hand), so that it is still averaged
// down to any fitted size; invalid when the picture is not even twice as large as that each way.
QSize ReducedSize(const QSize& picture, QSize screens)
{
    if (screens.isEmpty()) {
        for (const QScreen* screen : QGuiApplication::screens())
            screens = screens.expandedTo((QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize());
    }
    if (screens.isEmpty())
        return {};
    const QSize reduced = picture.scaled(screens * 2, Qt::KeepAspectRatio);
    if (qint64(reduced.width()) * reduced.height() * 4 > qint64(picture.width()) * picture.height())
        return {};
    return reduced;
}

bool Within(const QSize& size, const QImage& image)
{
    return !image.isNull() && size.width() <= image.width() && size.height() <= image.height();
}

} // namespace

PictureSource::PictureSource(Pixels full, QByteArray encoded, Decoder decoder)
    : m_encoded(std::move(encoded)), m_decoder(std::move(decoder))
{
    // Pixels no bytes can give again are the picture itself.
    if (m_encoded.isEmpty())
        m_kept = std::move(full);
    else
        m_decoded = full;
}

PictureSource::Pixels PictureSource::Full(const std::atomic<bool>* abandoned, QString* error)
{
    if (m_kept)
        return m_kept;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (Pixels decoded = m_decoded.lock())
        return decoded;
    if (m_encoded.isEmpty() || (abandoned != nullptr && abandoned->load()))
        return nullptr;
    QImage image = m_decoder(m_encoded, abandoned, error);
    if (image.isNull())
        return nullptr;
    auto pixels = std::make_shared<const QImage>(std::move(image));
    m_decoded = pixels;
    return pixels;
}

PictureView::PictureView(Decoder decoder, PictureWork& work, QWidget* parent)
    : QWidget(parent), m_decoder(std::move(decoder)), m_work(work)
{
    setObjectName(QStringLiteral("imageView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A window being resized asks for the full-size pixels at every step: they stay a moment
    // after their last use instead of being decoded each time.
    m_release.setSingleShot(true);
    m_release.setInterval(1000);
    connect(&m_release, &QTimer::timeout, this, [this] { m_full.reset(); });
}

// Note: the work may be gone by now (the window ends it first); what it still posts for the view is
// guarded by a QPointer.
PictureView::~PictureView() = default;

void PictureView::SetPicture(QImage full, QByteArray encoded, QByteArray format, bool converted)
{
    const QSize size = full.size();
    SetSource(size, std::make_shared<const QImage>(std::move(full)), std::move(encoded), std::move(format), converted);
}

void PictureView::SetPicture(const QSize& size, QByteArray encoded, QByteArray format)
{
    SetSource(size, nullptr, std::move(encoded), std::move(format), true);
}

void PictureView::SetSource(QSize size, PictureSource::Pixels full, QByteArray encoded, QByteArray format,
                            bool converted)
{
    m_release.stop();
    if (m_request != 0)
        m_work.GiveUp(std::exchange(m_request, 0));
    m_wanted = QSize();
    m_requested = QSize();
    m_ownSizeRefused = false;
    m_lacked = false;
    ++m_picture;
    m_encoded = std::move(encoded);
    m_format = std::move(format);
    m_converted = converted;
    m_size = size;
    m_full = std::move(full);
    m_source = std::make_shared<PictureSource>(m_full, m_encoded, m_decoder);
    m_reduced = QImage();
    m_shown = QImage();
    m_shownFor = QSize();
    Show(Target(devicePixelRatioF()).size());
    // The job fitting the picture holds the pixels it was read with while it needs them; kept here
    // too, they would last through the start-up's peak.
    if (!m_encoded.isEmpty())
        m_full.reset();
    update();
    Settle();
}

QImage PictureView::FullAtHand() const
{
    if (m_full)
        return *m_full;
    if (m_shown.size() == m_size)
        return m_shown;
    return {};
}

void PictureView::Show(const QSize& size)
{
    // At its own size the full-size pixels at hand are what shows: nothing to make.
    if (size == m_size) {
        if (const QImage full = FullAtHand(); !full.isNull()) {
            if (m_request != 0)
                m_work.GiveUp(std::exchange(m_request, 0));
            m_wanted = QSize();
            m_shown = full;
            m_shownFor = size;
            if (m_full)
                ReleaseLater();
            if (m_waitChanged)
                m_waitChanged();
            return;
        }
        // Asked for again only once painted at another size.
        if (m_ownSizeRefused)
            return;
    }
    if (m_request != 0) {
        // The job under way stops averaging to a size no longer wanted; its full-size pixels and
        // copy for fitting are kept.
        if (size != m_requested || m_stale->load()) {
            m_stale->store(true);
            m_wanted = size;
        } else {
            m_wanted = QSize();
        }
        return;
    }
    m_wanted = size;
    if (m_shown.isNull() && m_full && size != m_size)
        m_shown = Sampled(*m_full, size);
    Request();
}

void PictureView::GiveUpMaking()
{
    if (m_request == 0)
        return;
    m_work.GiveUp(std::exchange(m_request, 0));
    m_wanted = QSize();
    m_requested = QSize();
    if (m_waitChanged)
        m_waitChanged();
    Settle();
}

void PictureView::AskAgain()
{
    if (!std::exchange(m_lacked, false))
        return;
    m_shownFor = QSize();
    update();
}

void PictureView::LetGoOfFull()
{
    // Pixels with no bytes to decode them from again are the picture itself; those shown at their
    // own size are shared with the work that asks for them next.
    if (m_encoded.isEmpty() || m_shown.size() == m_size)
        return;
    m_release.stop();
    m_full.reset();
}

void PictureView::Settle()
{
    if (m_request == 0 && m_settled)
        m_settled();
}

void PictureView::ReleaseLater()
{
    // Pixels with no bytes to decode them from again are the picture itself.
    if (!m_encoded.isEmpty())
        m_release.start();
}

void PictureView::Request()
{
    const QSize size = std::exchange(m_wanted, QSize());
    m_requested = size;
    m_stale = std::make_shared<std::atomic<bool>>(false);
    const QSize reducedSize = m_reduced.isNull() ? ReducedSize(m_size, m_assumedScreen) : QSize();
    PictureSource::Pixels held = m_full;
    if (!held && m_shown.size() == m_size)
        held = std::make_shared<const QImage>(m_shown);
    if (m_full)
        ReleaseLater();
    const bool firstFit = !m_shownFor.isValid();
    m_request = m_work.Start([view = QPointer<PictureView>(this), picture = m_picture, size, pictureSize = m_size,
                              reduced = m_reduced, reducedSize, held = std::move(held), source = m_source,
                              stale = m_stale, firstFit](const std::atomic<bool>& abandoned) -> PictureWork::Done {
        const bool ownSize = size == pictureSize;
        PictureSource::Pixels full = held;
        QString refusal;
        if (!full && (ownSize || !Within(size, reduced)))
            full = source->Full(&abandoned, &refusal);
        const auto given = [&abandoned] { return abandoned.load(); };
        QImage madeReduced;
        if (full && reducedSize.isValid())
            madeReduced = AreaAveraged(*full, reducedSize, given);
        const auto stopped = [&abandoned, &stale] { return abandoned.load() || stale->load(); };
        QImage shown;
        if (ownSize)
            shown = full ? *full : QImage();
        else if (Within(size, reduced))
            shown = AreaAveraged(reduced, size, stopped);
        else if (Within(size, madeReduced))
            shown = AreaAveraged(madeReduced, size, stopped);
        else if (full)
            shown = AreaAveraged(*full, size, stopped);
        if (abandoned.load())
            return {};
        // Memory lacked for the copy, or for the pixels it is made from.
        const bool lacked = shown.isNull() && !stale->load();
        // The first fit lets the full-size pixels go as it ends, not a second after it is shown,
        // unless another size is wanted by then.
        if (firstFit && !stale->load())
            full.reset();
        return [view, picture, size, full, madeReduced, shown, refusal, lacked] {
            if (view)
                view->Made(picture, size, full, madeReduced, shown, refusal, lacked);
        };
    });
    if (m_waitChanged)
        m_waitChanged();
}

void PictureView::Made(quint64 picture, const QSize& size, const PictureSource::Pixels& full, const QImage& reduced,
                       const QImage& shown, const QString& refusal, bool lacked)
{
    if (picture != m_picture)
        return;
    m_request = 0;
    if (full && !m_full) {
        m_full = full;
        ReleaseLater();
    }
    if (!reduced.isNull())
        m_reduced = reduced;
    if (m_wanted.isValid()) {
        // Through Show: at the picture's own size the pixels may be at hand now, and a job for
        // them would have the paint take the busy ring away while it paints it.
        Show(QSize(m_wanted));
        update();
        Settle();
        return;
    }
    // Another size's copy stretched to the picture's own would pass for its pixels.
    if (size == m_size && shown.isNull()) {
        m_ownSizeRefused = true;
        update();
        if (m_waitChanged)
            m_waitChanged();
        if (m_fullRefused)
            m_fullRefused(refusal);
        Settle();
        return;
    }
    // Not asked for again at every paint, but once memory may have been given back (AskAgain).
    m_lacked = lacked;
    if (!shown.isNull())
        m_shown = shown;
    m_shownFor = size;
    update();
    if (m_waitChanged)
        m_waitChanged();
    Settle();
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
    if (target.size() != m_size)
        m_ownSizeRefused = false;
    if (target.size() != m_shownFor)
        Show(target.size());
    // In pixels of the screen: the painter then places the picture's pixels one on one, where
    // drawing it in the widget's units would scale it by the ratio again, with rounding that
    // repeats a pixel now and then when the ratio is not whole.
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    if (m_shown.size() == target.size()) {
        painter.drawImage(target.topLeft(), m_shown);
    } else if (!m_shown.isNull() && m_lacked) {
        // The last picture made, at its own size: stretched, it would pass for the photo.
        QRect own(QPoint(0, 0), m_shown.size());
        own.moveCenter(target.center());
        painter.drawImage(own.topLeft(), m_shown);
    } else if (!m_shown.isNull()) {
        // What was shown before, until the picture is averaged to the new size.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_shown);
    } else if (m_lacked) {
        painter.resetTransform();
        painter.setPen(palette().color(QPalette::BrightText));
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, m_lackingText);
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
