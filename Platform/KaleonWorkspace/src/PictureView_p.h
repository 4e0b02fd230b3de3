#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QScrollArea>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Kaleon {

// The picture scaled down to size (no larger than the picture in either direction), each pixel
// the average of the part of the picture it covers, so that detail finer than a pixel shows as
// its mean colour rather than as a pattern. Any format is read a few lines at a time: besides the
// result it takes memory for a few lines only. Premultiplied ARGB when the picture has an alpha
// channel, else RGB32.
QImage AreaAveraged(const QImage& picture, const QSize& size);

// The picture in the pixels of the screen: scaled down to fit by averaging, or at its own size
// with one picture pixel on one pixel of the screen, whatever the screen's scale. A large picture
// is averaged on a worker thread, once for each size it is shown at; until then the view shows it
// as a painter samples it, or, when its full-size pixels are no longer kept, as it was. The pixels are
// kept at the size they are shown; the full-size pixels are decoded again from the file's bytes,
// kept as read or as last saved, when the picture is shown at another size or at its own,
// printed or saved: an encoded picture is many times smaller than its pixels. A picture whose file
// is larger than its pixels keeps the pixels instead.
class PictureView : public QWidget
{
public:
    // Decodes a picture again from the bytes it was read from; null, with the reason in the
    // interface language, when they cannot be decoded. Called on the GUI thread and on workers.
    using Decoder = std::function<QImage(const QByteArray& encoded, QString* error)>;

    PictureView(Decoder decoder, QWidget* parent);
    ~PictureView() override;

    // full: the decoded picture; encoded: the bytes it came from, or empty to keep full; format:
    // the format of those bytes, as a reader names it.
    void SetPicture(QImage full, QByteArray encoded, QByteArray format);

    bool HasPicture() const { return m_size.isValid(); }
    QSize PictureSize() const { return m_size; }
    // The bytes the picture was decoded from, when they are kept, and their format.
    const QByteArray& Encoded() const { return m_encoded; }
    const QByteArray& Format() const { return m_format; }

    // The picture at its own size; null (with the reason) when it cannot be decoded again.
    QImage Full(QString* error = nullptr) const;

    // The size of the view, in the widget's units, that holds the picture at one picture pixel
    // per pixel of the screen.
    QSize ActualSize() const;

    bool fit = true;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Link;

    // Where the picture goes, in pixels of the screen from the view's corner, at ratio pixels
    // of the screen per unit of the widget.
    QRect Target(qreal ratio) const;
    // Makes the picture shown at size, or has it averaged to that size.
    void Show(const QSize& size);
    // Lets the full-size pixels go a moment after their last use, when they can be decoded again.
    void ReleaseLater();
    // Has a worker average the picture to m_wanted.
    void Average();
    // What the worker made for the picture-th picture: the full-size pixels it used and the
    // picture averaged to size (null when the pixels could not be decoded again).
    void Averaged(quint64 picture, const QSize& size, const QImage& full, const QImage& averaged);

    Decoder m_decoder;
    std::shared_ptr<Link> m_link;
    // Counts the pictures shown, so that what a worker made for an earlier one is dropped.
    quint64 m_picture = 0;
    // The size the picture is being averaged to; invalid when none is wanted.
    QSize m_wanted;
    bool m_averaging = false;
    // Whether m_shown is as the picture is meant to be shown at its size, not sampled meanwhile.
    bool m_final = true;
    QByteArray m_encoded;
    QByteArray m_format;
    QSize m_size;
    QImage m_shown;
    QImage m_full;
    QTimer m_release;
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
