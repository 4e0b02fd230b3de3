#include "ZipFixtures.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstdio>
#include <random>

namespace TestSupport {

bool WriteZip(const QString& path, const std::vector<ZipEntry>& entries)
{
    QuaZip zip(path);
    zip.setOsCode(3);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const ZipEntry& entry : entries) {
        QuaZipNewInfo info(entry.name);
        if (entry.symlink)
            info.externalAttr = quint32(0120777) << 16;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, info, nullptr, 0, entry.deflated ? Z_DEFLATED : 0,
                       entry.deflated ? Z_DEFAULT_COMPRESSION : 0))
            return false;
        if (file.write(entry.content) != entry.content.size())
            return false;
        file.close();
        if (file.getZipError() != ZIP_OK)
            return false;
    }
    zip.close();
    return zip.getZipError() == ZIP_OK;
}

QByteArray ZipBytes(const std::vector<ZipEntry>& entries)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/archive.zip";
    if (!WriteZip(path, entries))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string Crc32Text(const QByteArray& bytes)
{
    const auto crc = crc32_z(0, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    char text[9];
    std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(crc));
    return text;
}

QByteArray ModelBytes(int size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(random() % 16 + 'a');
    return bytes;
}

} // namespace TestSupport
