#pragma once

// Answers the modal dialogs that a test opens, one after the other, from a timer, so no test
// waits on a person.

#include "TestSupport/ModalAnswerer.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <deque>
#include <functional>

namespace TestSupport {

class DialogAnswers
{
public:
    using Answer = std::function<void(QDialog&)>;

    // Each answer runs once, in order, on the next dialog that turns modal.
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
            box.button(button)->click();
        };
    }

    // Chooses path in a file dialog.
    static Answer Choose(const QString& path)
    {
        return [path](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            files.selectFile(path);
            static_cast<QDialog&>(files).accept();
        };
    }

    static Answer Reject()
    {
        return [](QDialog& dialog) { dialog.reject(); };
    }

private:
    void Next(QDialog& dialog)
    {
        if (m_answers.empty())
            return;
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
