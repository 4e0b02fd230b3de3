#pragma once

#include "KaleonWorkspaceExport.h"
#include "PictureWork_p.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QScrollArea>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Kaleon {

// The picture scaled down to size (no larger than the picture in either direction), each pixel
// the average of the part of the picture it covers, so that detail finer than a pixel shows as
// its mean colour rather than as a pattern. Any format is read a few lines at a time: besides the
// result it takes memory for a few lines only. Premultiplied ARGB when the picture has an alpha
// channel, else RGB32. Once stopped (when given) returns true, checked between bands of rows, the
// averaging ends with a null image; null too when the result's memory does not fit the budget
// (Util::MemoryBudget), which the result holds until it is freed.
QImage AreaAveraged(const QImage& picture, const QSize& size, const std::function<bool()>& stopped = {});
// As AreaAveraged, with its rows shared out in at most bands bands (the first on the calling
// thread, each other on a thread of its own) whatever the picture's size and the processors; the
// pixels do not depend on the bands.
KALEON_WORKSPACE_EXPORT QImage AreaAveragedInBands(const QImage& picture, const QSize& size,
                                                   const std::function<bool()>& stopped, int bands);

// The full-size pixels of one picture, for any thread: those kept, when the file's bytes could not
// give them again, or else decoded from the bytes. Jobs that want them at the same time share one
// decode, and the pixels go when the last of them lets them go.
class KALEON_WORKSPACE_EXPORT PictureSource
{
public:
    // Decodes a picture again from the bytes it was read from; null, with the reason in the
    // interface language, when they cannot be decoded. Once abandoned (when given) becomes true,
    // it may stop and return null. Called on workers.
    using Decoder =
        std::function<QImage(const QByteArray& encoded, const std::atomic<bool>* abandoned, QString* error)>;
    using Pixels = std::shared_ptr<const QImage>;

    // full: the pixels as read; encoded: the bytes they came from, or empty to keep full.
    PictureSource(Pixels full, QByteArray encoded, Decoder decoder);

    // The pixels; null (with the reason unless abandoned) when they cannot be decoded again or
    // the caller gave up. Waits while another caller decodes them. Any thread.
    Pixels Full(const std::atomic<bool>* abandoned, QString* error);

private:
    Pixels m_kept;
    const QByteArray m_encoded;
    const Decoder m_decoder;
    std::mutex m_mutex;
    std::weak_ptr<const QImage> m_decoded;
};

// The picture in the pixels of the screen: scaled down to fit by averaging, or at its own size
// with one picture pixel on one pixel of the screen, whatever the screen's scale. The pixels for a
// size are made by a job of the window's work, never on the GUI thread: meanwhile the view shows
// what it has scaled to the new size (the picture as a painter samples it, when its full-size
// pixels are at hand). A newer size wanted takes the place of the one being made. The pixels are
// kept at the size they are shown; the full-size pixels are decoded again from the file's bytes,
// kept as read or as last saved, when the picture is shown at its own size, printed or saved: an
// encoded picture is many times smaller than its pixels. A picture much larger than the screens
// also keeps a copy averaged to twice their size, from which it is scaled to fit any window.
// A picture whose file is larger than its pixels keeps the pixels instead.
class KALEON_WORKSPACE_EXPORT PictureView : public QWidget
{
public:
    using Decoder = PictureSource::Decoder;

    // work runs the jobs and must outlive the view's use.
    PictureView(Decoder decoder, PictureWork& work, QWidget* parent);
    ~PictureView() override;

    // full: the decoded picture; encoded: the bytes it came from, or empty to keep full; format:
    // the format of those bytes, as a reader names it; converted: whether full's colours were
    // converted for the screen from those the bytes hold.
    void SetPicture(QImage full, QByteArray encoded, QByteArray format, bool converted = false);
    // The picture of size that encoded holds, not yet decoded: its pixels are decoded when it is
    // shown. Its colours are taken to be converted for the screen.
    void SetPicture(const QSize& size, QByteArray encoded, QByteArray format);

    bool HasPicture() const { return m_size.isValid(); }
    QSize PictureSize() const { return m_size; }
    // The bytes the picture was decoded from, when they are kept, and their format.
    const QByteArray& Encoded() const { return m_encoded; }
    const QByteArray& Format() const { return m_format; }
    // The full-size pixels when they are at hand, else null. No decoding.
    QImage FullAtHand() const;
    // Whether the pixels have other colours than the file's bytes hold: converted for the screen.
    bool Converted() const { return m_converted; }
    // Where a job gets the full-size pixels from.
    std::shared_ptr<PictureSource> Source() const { return m_source; }

    // The size of the view, in the widget's units, that holds the picture at one picture pixel
    // per pixel of the screen.
    QSize ActualSize() const;
    // Whether the view waits for the full-size pixels to show (at its own size); the wait may be long.
    bool WaitsForFull() const { return m_request != 0 && m_requested == m_size; }
    // Whether what shows is as the picture is meant to be shown at the view's size.
    bool IsFinal() const { return m_shownFor.isValid() && m_request == 0 && !m_wanted.isValid(); }
    // Gives up the pixels being made for the view's size, and the full-size pixels that takes: a
    // window closed before its picture is fitted does not go on with it. The next paint asks again.
    void GiveUpMaking();
    // Called when WaitsForFull() may have changed.
    void SetWaitChanged(std::function<void()> changed) { m_waitChanged = std::move(changed); }
    // Called with the reason (translated) when the full-size pixels the view waited for cannot be
    // had. The view goes on showing what it showed, and asks for its own size again only once it
    // was painted at another: the caller fits it again.
    void SetFullRefused(std::function<void(const QString& reason)> refused) { m_fullRefused = std::move(refused); }
    // The size, in pixels, of the largest screen, which the copy for fitting is made for; empty:
    // that of the screens at hand. For the pictures set after.
    void AssumeScreen(const QSize& pixels) { m_assumedScreen = pixels; }

    // Whether the picture could not be made for the view's size, memory lacking (or its pixels not
    // to be had): the view then shows the last picture it made at that picture's own size, never
    // stretched, or, where it has none, says lacking (translated) in its middle.
    bool Lacks() const { return m_lacked; }
    void SetLackingText(const QString& lacking) { m_lackingText = lacking; }
    // Asks again for the picture the view lacks, once memory may have been given back.
    void AskAgain();
    // Lets the full-size pixels go at once where the bytes give them again, but for those shown at
    // the picture's own size, which the next job shares: another job's decode comes next.
    void LetGoOfFull();
    // Whether no job of the view's is under way; settled is called each time one ends with none
    // after it.
    bool Settled() const { return m_request == 0; }
    void SetSettled(std::function<void()> settled) { m_settled = std::move(settled); }

    bool fit = true;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the picture goes, in pixels of the screen from the view's corner, at ratio pixels
    // of the screen per unit of the widget.
    QRect Target(qreal ratio) const;
    // Has the picture made for size, at once when that needs no pixel work.
    void Show(const QSize& size);
    // Lets the full-size pixels go a moment after their last use, when they can be decoded again.
    void ReleaseLater();
    // Starts the job that makes the picture at m_wanted.
    void Request();
    // What the job for the picture-th picture made: the full-size pixels it used (null when it
    // had none), the copy for fitting and the picture at size (null when not made), and why the
    // full-size pixels could not be had.
    // lacked: the picture at size could not be made, but for a newer size wanted.
    void Made(quint64 picture, const QSize& size, const PictureSource::Pixels& full, const QImage& reduced,
              const QImage& shown, const QString& refusal, bool lacked);
    void SetSource(QSize size, PictureSource::Pixels full, QByteArray encoded, QByteArray format, bool converted);
    void Settle();

    Decoder m_decoder;
    PictureWork& m_work;
    std::shared_ptr<PictureSource> m_source;
    // Counts the pictures shown, so that what a job made for an earlier one is dropped.
    quint64 m_picture = 0;
    // The size wanted while a job makes another; invalid when none.
    QSize m_wanted;
    // The job under way and the size it makes; it stops averaging once stale.
    quint64 m_request = 0;
    QSize m_requested;
    std::shared_ptr<std::atomic<bool>> m_stale;
    // The size of the view that m_shown is final for; invalid while it is shown meanwhile.
    QSize m_shownFor;
    QByteArray m_encoded;
    QByteArray m_format;
    bool m_converted = false;
    QSize m_size;
    QImage m_shown;
    // The picture averaged to twice the screens' size, for a picture much larger than them.
    QImage m_reduced;
    PictureSource::Pixels m_full;
    QTimer m_release;
    std::function<void()> m_waitChanged;
    std::function<void(const QString&)> m_fullRefused;
    // The full-size pixels were refused for the view's own size since it was last painted at another.
    bool m_ownSizeRefused = false;
    QSize m_assumedScreen;
    bool m_lacked = false;
    QString m_lackingText;
    std::function<void()> m_settled;
};

// Shows the picture scaled to fit, or at its own size with the area around it scrolled by the
// scroll bars, the wheel, the arrow keys and by dragging the picture.
class PictureArea : public QScrollArea
{
public:
    PictureArea(PictureView* view, QWidget* parent);

    // At its own size the view is as large as the picture, and the middle of the picture shows.
    void SetFit(bool fit);

protected:
    // The view passes on the mouse events it does not take.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Scrolls() const;
    void UpdateCursor();

    PictureView* m_view;
    std::optional<QPoint> m_dragFrom;
};

} // namespace Kaleon
