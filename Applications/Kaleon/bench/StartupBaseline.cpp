// The yardstick of the start-up benchmark: the least Qt program that shows a photo in a main
// window, titled with the photo's name as the editor's window is.

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QMainWindow window;
    auto* view = new QLabel(&window);
    view->setAlignment(Qt::AlignCenter);
    view->setPixmap(QPixmap::fromImage(reader.read()).scaled(1024, 768, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    window.setCentralWidget(view);
    window.setWindowTitle(QFileInfo(path).fileName());
    window.resize(1280, 900);
    window.show();
    return QApplication::exec();
}
