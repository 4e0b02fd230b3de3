#pragma once

// The one editor application of the engine's test program, and a helper that answers modal
// questions.

#include "KaleonApplication.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace EngineTests {

Kaleon::Application& TheApplication();

// While it lives, hands every modal widget that appears to answer (once per widget).
class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer) : m_answer(std::move(answer))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == m_last)
                return;
            m_last = modal;
            ++m_questions;
            m_answer(modal);
        });
        m_timer.start(10);
    }

    int questions() const { return m_questions; }

private:
    std::function<void(QWidget*)> m_answer;
    QTimer m_timer;
    QWidget* m_last = nullptr;
    int m_questions = 0;
};

} // namespace EngineTests
