#pragma once

// Answers the modal message box that a test opens, from a timer, so no test waits on a person.

#include <QMessageBox>
#include <QTemporaryDir>

#include "App/SettingsManager.h"
#include "TestSupport/ModalAnswerer.h"

#include <memory>

namespace TestSupport {

// Answers the first message box that turns modal while it lives.
using ModalAnswer = ModalAnswerer<QMessageBox>;

// A settings manager over an INI file in a temporary folder of its own.
struct TemporarySettings
{
    TemporarySettings() : file(folder.filePath(QStringLiteral("settings.ini"))), settings(Open()) {}

    std::shared_ptr<App::SettingsManager> Open() const { return std::make_shared<App::SettingsManager>(file); }

    QTemporaryDir folder;
    QString file;
    std::shared_ptr<App::SettingsManager> settings;
};

} // namespace TestSupport
