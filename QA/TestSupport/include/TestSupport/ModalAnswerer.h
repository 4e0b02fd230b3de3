#pragma once

// Answers the modal dialogs a test opens, from a timer, so that no test waits on a person.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace TestSupport {

// While it lives, looks at the active modal widget every 10 ms and hands it to act when it is
// a T: only the first one (First), or every new one, once each (EveryNew).
template <class T = QWidget>
class ModalAnswerer
{
public:
    enum class Answer { First, EveryNew };

    explicit ModalAnswerer(std::function<void(T&)> act, Answer answer = Answer::First) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<T*>(modal);
            if (dialog == nullptr || modal == m_last)
                return;
            if (answer == Answer::First)
                m_timer.stop();
            m_last = modal;
            ++m_count;
            m_act(*dialog);
        });
        m_timer.start(10);
    }

    bool Shown() const { return m_count > 0; }
    // How many dialogs were answered.
    int Count() const { return m_count; }

    // For message boxes: presses a standard button of the box.
    static std::function<void(T&)> Press(QMessageBox::StandardButton button)
    {
        return [button](T& box) { box.button(button)->click(); };
    }

private:
    std::function<void(T&)> m_act;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    int m_count = 0;
};

} // namespace TestSupport
