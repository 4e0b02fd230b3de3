#pragma once

// Resource folders for the look-and-feel tests, assembled in a temporary folder from the
// compiled fixtures, and the recording doubles the tests observe the manager through.

#include "ILookAndFeelManager.h"
#include "IQssPreprocessor.h"
#include "LookAndFeelManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <list>
#include <string>
#include <vector>

namespace LookAndFeelTest {

inline QString Fixture(const QString& name) { return QStringLiteral(KALEON_LOOK_AND_FEEL_FIXTURES "/") + name; }

// root/resources/... built by the test; paths are relative to root/resources.
class ResourceRoot
{
public:
    ResourceRoot() { EXPECT_TRUE(m_dir.isValid()); }

    std::string Path() const { return m_dir.path().toStdString(); }

    QString Folder(const QString& relative) const
    {
        const QString path = m_dir.path() + QStringLiteral("/resources/") + relative;
        EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
        return path;
    }

    void Write(const QString& relative, const QByteArray& bytes) const
    {
        Folder(relative.section(QLatin1Char('/'), 0, -2));
        QFile file(m_dir.path() + QStringLiteral("/resources/") + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
        file.write(bytes);
    }

    // Copies a compiled fixture (for example "A.rcc" or "one/Application.rcc") to a file name.
    void Copy(const QString& fixture, const QString& relative) const
    {
        Folder(relative.section(QLatin1Char('/'), 0, -2));
        const QString target = m_dir.path() + QStringLiteral("/resources/") + relative;
        ASSERT_TRUE(QFile::copy(Fixture(fixture), target)) << fixture.toStdString() << " -> " << target.toStdString();
    }

    // A theme folder with a title file (JSON titles) and the given compiled fixtures, under
    // their own file names ("one/Application.rcc" lands as "Application.rcc").
    void AddTheme(const QString& theme, const QByteArray& titles, const QStringList& fixtures = {}) const
    {
        const QString folder = QStringLiteral("themes/") + theme + QLatin1Char('/');
        Write(folder + QStringLiteral("ThemeName"), titles);
        for (const QString& fixture : fixtures)
            Copy(fixture, folder + fixture.section(QLatin1Char('/'), -1));
    }

private:
    QTemporaryDir m_dir;
};

// The manager with the system's UI languages and default locale given by the test, and the
// theme descriptions it applied.
class TestManager : public App::LookAndFeelManager
{
public:
    explicit TestManager(const ResourceRoot& root, const std::list<std::string>& resourceNames = {},
                         QStringList uiLanguages = {})
        : LookAndFeelManager(root.Path(), "ThemeName", resourceNames, {})
        , uiLanguages(std::move(uiLanguages))
    {
    }

    QStringList GetUiLanguages() const override { return uiLanguages; }
    std::string GetDefaultLocale() const override { return defaultLocale; }
    void ApplyTheme(const ThemeDescription& description) override
    {
        applied.push_back(description);
        LookAndFeelManager::ApplyTheme(description);
    }

    QStringList uiLanguages;
    std::string defaultLocale = LookAndFeelManager::GetDefaultLocale();
    std::vector<ThemeDescription> applied;
};

// Records every notification as "locale:<name>" or "theme:<name>".
struct RecordingObserver : App::ILookAndFeelObserver
{
    void OnLocaleChanged(const std::string& locale) override { events.push_back("locale:" + locale); }
    void OnThemeChanged(const std::string& theme) override { events.push_back("theme:" + theme); }
    std::vector<std::string> events;
};

// Appends a marker, so a test sees that it ran and what it was given.
struct MarkingPreprocessor : IQssPreprocessor
{
    void Process(QString& styleSheet) override
    {
        seen.push_back(styleSheet);
        styleSheet += QStringLiteral("/*processed*/");
    }
    std::vector<QString> seen;
};

} // namespace LookAndFeelTest
