// Grabs the screen twice, a little apart, from a process of its own: exit 0 when the two
// grabs differ, 1 when they are the same, 2 when there is no screen.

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
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const QImage after = screen->grabWindow(0).toImage();
    if (before.isNull() || after.isNull())
        return 2;
    return before == after ? 1 : 0;
}
