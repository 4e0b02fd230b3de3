#pragma once

// The encoding of file names, as a system's locale sets it, for the length of a test.

#include <QTextCodec>

namespace TestSupport {

// While it lives, QFile::decodeName and encodeName use the codec named: "ISO-8859-1", where every
// byte is a character and every name is text, or "UTF-8", where a byte such as 0xFF is no text and
// decoding makes it U+FFFD, so that the name made again from that text is another one.
class FileNameCodec
{
public:
    explicit FileNameCodec(const char* codec) : m_previous(QTextCodec::codecForLocale())
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(codec));
    }
    ~FileNameCodec() { QTextCodec::setCodecForLocale(m_previous); }
    FileNameCodec(const FileNameCodec&) = delete;
    FileNameCodec& operator=(const FileNameCodec&) = delete;

private:
    QTextCodec* m_previous;
};

} // namespace TestSupport
