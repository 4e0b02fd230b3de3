#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// A home folder of its own for a test run: HOME, and the XDG configuration, data, cache and
// (private) runtime folders and the temporary folder inside one temporary folder, removed with
// the object.
class TemporaryHome
{
public:
    TemporaryHome();

    QString Path(const char* name) const;

    // The variables that point a process at this home.
    QProcessEnvironment Variables() const;

    // Points this process at this home (for good: the folder goes with the object).
    void Enter() const;

private:
    QTemporaryDir m_root;
};

} // namespace TestSupport
