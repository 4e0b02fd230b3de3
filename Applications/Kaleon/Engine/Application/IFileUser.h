#pragma once

#include <QString>

namespace Kaleon {

// Holds one file that waits to be opened.
class IFileUser
{
public:
    // The waiting file, which is no longer held afterwards; empty when none waits.
    QString TakeFile();
    virtual ~IFileUser();
    void SetFile(const QString& file);

private:
    QString m_file;
};

} // namespace Kaleon
