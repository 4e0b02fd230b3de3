// Grabs the screen from a process of its own until a grab differs from the first: exit 0 when
// one does within a few seconds, 1 when none does, 2 when there is no screen. Grabbing again
// rather than once more after a fixed pause keeps a loaded machine from failing the test.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <thread>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 2;
    const QImage before = screen->grabWindow(0).toImage();
    if (before.isNull())
        return 2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const QImage after = screen->grabWindow(0).toImage();
        if (after.isNull())
            return 2;
        if (after != before)
            return 0;
    }
    return 1;
}
