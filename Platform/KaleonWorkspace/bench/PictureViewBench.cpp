// Prints the longest time the workspace window holds the GUI thread during each action on a large
// photo (15000 × 15000 unless a side is given): the open to its fitted picture, a resize once the
// full-size pixels were let go, Actual Size, Fit again, Save As PNG, Print (to a PDF file) and the
// window's end during a save; then a resize of a fitted 12 MP photo after 2 s idle. A hold is the
// longest gap between the ticks of a 1 ms timer while the action runs and until it has settled.
// Run it on the display the figures are for (xvfb-run for a virtual one). With "view" only the
// open, Actual Size and Fit run, for the process's peak memory (/usr/bin/time -v).
//   PictureViewBench [side] [view]

#include "Kaleon/IWorkspaceWindow.h"
#include "Kaleon/WorkspaceWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// A photo's smooth shades crossed by a grid of 1-pixel lines, which a scaled view must keep even.
QImage Photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool grid = x % 300 == 0 || y % 300 == 0;
            line[x] = grid ? qRgb(0, 0, 0) : qRgb(x * 255 / width, y * 255 / height, 160);
        }
    }
    return image;
}

// The longest gap between the ticks of a 1 ms timer on the GUI thread while it runs.
class HoldProbe
{
public:
    HoldProbe()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    }
    void Start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_timer.start();
    }
    double StopMs()
    {
        Tick();
        m_timer.stop();
        return m_longest / 1e6;
    }

private:
    void Tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Runs start from the event loop, then the loop until done() holds and settleMs more; returns the
// longest hold of the GUI thread meanwhile.
double Hold(const std::function<void()>& start, const std::function<bool()>& done, int settleMs = 500)
{
    HoldProbe probe;
    probe.Start();
    bool started = false;
    QTimer::singleShot(0, [&] {
        start();
        started = true;
    });
    QElapsedTimer waited;
    waited.start();
    while ((!started || !done()) && waited.elapsed() < 30 * 60 * 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < settleMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return probe.StopMs();
}

// Answers the dialogs that come while it lives: a file dialog with path, a question with Yes, a
// print dialog with a PDF file at pdf.
class Answerer
{
public:
    Answerer(QString path, QString pdf) : m_path(std::move(path)), m_pdf(std::move(pdf))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start();
    }

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(m_path).fileName());
            files->selectFile(m_path);
            static_cast<QDialog*>(files)->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->accept();
        } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            print->accept();
            // After the dialog's own settings, which name no file without a printer to choose.
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(m_pdf);
        }
    }

    QString m_path;
    QString m_pdf;
    QTimer m_timer;
};

bool Busy(const QWidget& window)
{
    const auto* ring = window.findChild<QWidget*>(QStringLiteral("openBusyIndicator"));
    return ring != nullptr && ring->isVisible();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int side = argc > 1 ? std::max(16, std::atoi(argv[1])) : 15000;
    const bool viewOnly = argc > 2 && std::strcmp(argv[2], "view") == 0;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    if (!Photo(side, side).save(path, nullptr, 90)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%d x %d JPEG, the longest hold of the GUI thread per action:\n", side, side);
    auto window = std::make_unique<Kaleon::WorkspaceWindow>(nullptr, nullptr);
    window->resize(1400, 900);
    window->show();
    QApplication::processEvents();
    const QList<QAction*> edit = window->GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS);
    const auto report = [](const char* action, double ms) { std::printf("  %-34s %8.0f ms\n", action, ms); };

    report("open to the fitted picture",
           Hold([&] { window->BeginOpen(QFile::encodeName(path)); },
                [&] { return !window->IsOpening() && !Busy(*window); }, 3000));
    // The full-size pixels are let go a second after their last use.
    QThread::msleep(1500);
    QApplication::processEvents();
    report("resize, the pixels let go", Hold([&] { window->resize(1400, 800); }, [] { return true; }, 3000));
    report("Actual Size", Hold([&] { edit[1]->trigger(); }, [&] { return !Busy(*window); }, 1000));
    report("Fit again", Hold([&] { edit[0]->trigger(); }, [] { return true; }, 3000));
    if (!viewOnly) {
        const QString saved = folder.filePath(QStringLiteral("saved.png"));
        const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
        {
            const Answerer answers(saved, pdf);
            report("Save As PNG", Hold([&] { window->OnSaveAs(); },
                                       [&] { return QFile::exists(saved) && !Busy(*window); }, 1000));
            report("Print", Hold([&] { window->OnPrintClicked(); }, [&] { return !Busy(*window); }, 1000));
        }
        {
            const Answerer answers(folder.filePath(QStringLiteral("again.png")), pdf);
            report("Save As PNG, the window's end", Hold([&] { window->OnSaveAs(); }, [] { return true; }, 300));
            QElapsedTimer end;
            end.start();
            window.reset();
            report("  the end itself", end.nsecsElapsed() / 1e6);
        }
    }
    window.reset();

    // An ordinary phone photo.
    const QString phone = folder.filePath(QStringLiteral("phone.jpg"));
    Photo(4000, 3000).save(phone, nullptr, 90);
    Kaleon::WorkspaceWindow small(nullptr, nullptr);
    small.resize(1400, 900);
    small.show();
    Hold([&] { small.BeginOpen(QFile::encodeName(phone)); }, [&] { return !small.IsOpening(); }, 1000);
    QThread::msleep(2000);
    QApplication::processEvents();
    report("12 MP: resize after 2 s idle", Hold([&] { small.resize(1300, 850); }, [] { return true; }, 1500));
    return 0;
}
