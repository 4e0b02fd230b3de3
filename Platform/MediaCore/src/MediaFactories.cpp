/*
 * Builds video data from pictures through QImageReader. CanOpen and Open each make their own
 * reader, which tells the format from the file's bytes. Open keeps only the path, size and frame
 * count in an ImageDataVideo, with no pixels. The factory counts its references in RefCountImpl
 * and deletes itself on the last Release.
 */
#include "MediaFactories_p.h"

#include <QFile>
#include <QImageReader>

namespace Core {

namespace {

// An immutable record of what Open found.
class ImageDataVideo final : public Proc::IDataVideo
{
public:
    ImageDataVideo(std::string file, QSize size, int frames) : m_file(std::move(file)), m_size(size), m_frames(frames) {}

    std::string GetFilePath() const override { return m_file; }
    int GetWidth() const override { return m_size.width(); }
    int GetHeight() const override { return m_size.height(); }
    int GetFrameCount() const override { return m_frames; }

private:
    std::string m_file;
    QSize m_size;
    int m_frames;
};

} // namespace

// The count is read before deletion and returned from the local, because the member holding it is
// gone once this object is deleted.
int ImageDataVideoFactory::Release()
{
    const int count = m_count.ReleaseImpl();
    if (count == 0)
        delete this;
    return count;
}

bool ImageDataVideoFactory::CanOpen(const std::string& file) const
{
    QImageReader reader(QFile::decodeName(QByteArray::fromStdString(file)));
    // The content decides the format, not the file extension. A PNG saved as "a.txt" is still
    // readable, and a text file named ".png" is not.
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

boost::intrusive_ptr<Proc::IDataVideo> ImageDataVideoFactory::Open(const Proc::DataVideoApiVersion&,
                                                                    const std::string& file,
                                                                    bool firstFrameOnly) const
{
    QImageReader reader(QFile::decodeName(QByteArray::fromStdString(file)));
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return nullptr;
    // Read from the header when the format gives it, without decoding a frame.
    QSize size = reader.size();
    if (!size.isValid()) {
        // Some formats tell their size only once a frame is decoded.
        const QImage first = reader.read();
        if (first.isNull())
            return nullptr;
        size = first.size();
    }
    // A single picture reports 0 frames; an animation its count.
    const int frames = firstFrameOnly ? 1 : std::max(1, reader.imageCount());
    // The new object starts at count 0; the returned intrusive_ptr raises it to 1.
    return new ImageDataVideo(file, size, frames);
}

} // namespace Core
