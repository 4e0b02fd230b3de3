#pragma once

// Answers the modal dialogs that a test opens, one after the other, from a timer, so no test
// waits on a person.

#include "TestSupport/ModalAnswerer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <deque>
#include <functional>

namespace TestSupport {

class DialogAnswers
{
public:
    using Answer = std::function<void(QDialog&)>;

    // Each answer runs once, in order, on the next dialog that turns modal, made the active window
    // first: the answer then finds the dialog as a person does, whenever the platform activates it.
    explicit DialogAnswers(std::deque<Answer> answers)
        : m_answers(std::move(answers)),
          m_answerer([this](QDialog& dialog) { Next(dialog); }, ModalAnswerer<QDialog>::Answer::EveryNew)
    {
    }

    int Answered() const { return m_answered; }

    // Presses a standard button of a message box, keeping its text for the test.
    static Answer Press(QMessageBox::StandardButton button, QString* text = nullptr)
    {
        return [button, text](QDialog& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            if (text != nullptr)
                *text = box.text();
            QAbstractButton* pressed = box.button(button);
            if (pressed == nullptr) {
                // Another box than the one expected: the test fails, it does not crash.
                ADD_FAILURE() << "The box \"" << box.text().toStdString() << "\" has not the button expected";
                box.reject();
                return;
            }
            pressed->click();
        };
    }

    // Chooses path in a file dialog, typing its name as a person would: selectFile leaves the
    // name field alone while it has the focus, and the dialog then only opens the folder.
    static Answer Choose(const QString& path)
    {
        return [path](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            files.selectFile(path);
            auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name == nullptr) {
                ADD_FAILURE() << "The file dialog has no name field";
                return;
            }
            name->setText(QFileInfo(path).fileName());
            static_cast<QDialog&>(files).accept();
        };
    }

    static Answer Reject()
    {
        return [](QDialog& dialog) { dialog.reject(); };
    }

    // How long a dialog may stay open after it turned modal: then the test fails and the dialog
    // is rejected, so that an answer that did not take ends the test instead of hanging it.
    static constexpr int kBoundMs = 5000;

private:
    static void Bound(QDialog& dialog)
    {
        QTimer::singleShot(kBoundMs, &dialog, [&dialog] {
            if (!dialog.isVisible())
                return;
            ADD_FAILURE() << "The dialog \"" << dialog.windowTitle().toStdString() << "\" was still open "
                          << kBoundMs << " ms after it came up";
            dialog.reject();
        });
    }

    void Next(QDialog& dialog)
    {
        Bound(dialog);
        if (m_answers.empty())
            return;
        QApplication::setActiveWindow(&dialog);
        const Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        ++m_answered;
        answer(dialog);
    }

    std::deque<Answer> m_answers;
    int m_answered = 0;
    ModalAnswerer<QDialog> m_answerer;
};

} // namespace TestSupport
