#pragma once

// Answers the modal message box that a test opens, from a timer, so no test waits on a person.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "App/SettingsManager.h"

#include <functional>
#include <memory>

namespace TestSupport {

class ModalAnswer
{
public:
    // act runs once, on the first message box that turns modal while this object lives.
    explicit ModalAnswer(std::function<void(QMessageBox&)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            m_timer.stop();
            m_shown = true;
            m_act(*box);
        });
        m_timer.start(10);
    }

    bool Shown() const { return m_shown; }

    // Presses a standard button of the box.
    static std::function<void(QMessageBox&)> Press(QMessageBox::StandardButton button)
    {
        return [button](QMessageBox& box) { box.button(button)->click(); };
    }

private:
    std::function<void(QMessageBox&)> m_act;
    QTimer m_timer;
    bool m_shown = false;
};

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
