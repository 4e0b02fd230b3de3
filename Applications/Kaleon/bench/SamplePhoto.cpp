// Writes the sample photo that the run command and the start-up benchmark open: 1600 x 1200,
// drawn here so that the repository ships no picture of anyone else's.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <photo.png>\n", argv[0]);
        return 2;
    }
    QImage photo(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    // A sky over hills under a low sun.
    QLinearGradient sky(0, 0, 0, 800);
    sky.setColorAt(0, QColor(28, 64, 128));
    sky.setColorAt(1, QColor(242, 170, 96));
    painter.fillRect(photo.rect(), sky);
    QRadialGradient sun(QPointF(1120, 640), 220);
    sun.setColorAt(0, QColor(255, 244, 200));
    sun.setColorAt(1, QColor(255, 244, 200, 0));
    painter.setBrush(sun);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(1120, 640), 220, 220);
    const QColor hills[] = {QColor(70, 96, 60), QColor(46, 72, 44), QColor(30, 50, 32)};
    for (int i = 0; i < 3; ++i) {
        QPainterPath hill;
        hill.moveTo(0, 1200);
        hill.lineTo(0, 760 + i * 120);
        hill.cubicTo(400, 640 + i * 140, 1000, 900 + i * 90, 1600, 720 + i * 130);
        hill.lineTo(1600, 1200);
        painter.setBrush(hills[i]);
        painter.drawPath(hill);
    }
    painter.end();
    return photo.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
