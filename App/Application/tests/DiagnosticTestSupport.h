#pragma once

// Helpers of the diagnostic-option tests: parsers over a test's own options, and an answerer of
// the modal boxes the tests show.

#include "Testing/ITest.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <vector>

namespace TestSupport {

// A parser of test's options over the command line "program arguments...".
inline std::unique_ptr<QCommandLineParser> ParserFor(const App::ITest& test, const QStringList& arguments)
{
    auto parser = std::make_unique<QCommandLineParser>();
    parser->addOptions(test.getCLO());
    parser->parse(QStringList{QStringLiteral("program")} + arguments);
    return parser;
}

// While it lives, answers every modal message box with its Ok button (else closes it) and
// remembers what the box showed, so that no test waits on a box.
class BoxAnswerer
{
public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };

    BoxAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        });
        m_timer.start(10);
    }

    std::vector<Box> boxes;

private:
    QTimer m_timer;
};

} // namespace TestSupport
