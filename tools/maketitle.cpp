// maketitle draws the product name as the login shows it above its prompt (bold, 18 points, the
// program's blue, on a clear background, cut to the text) into two PNG files, one at the size
// shown on an ordinary screen and one of twice as many dots for screens scaled by 150 % or more:
// `maketitle <file.png> <file@2x.png>`, run on the offscreen platform so that points are 96 dots
// per inch.
// The login shows the picture instead of laying out the text in a second font of its own, which
// would cost its start-up a font engine, shaping and painting of its own. The pictures in
// resources/images were made with this program (and the one at the ordinary size made into bare
// pixels with rawpicture); run it again only to change the title's look.
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: maketitle <file.png> <file@2x.png>\n");
        return 2;
    }
    const QString text = QStringLiteral("Calvetra 4.0");
    QFont font = QApplication::font();
    font.setPointSize(18);
    font.setBold(true);
    const QFontMetrics metrics(font);
    for (const int scale : {1, 2}) {
        // The height of a label of this font, so that the picture lines up as the text did.
        QImage image(QSize(metrics.horizontalAdvance(text) + 2, metrics.height()) * scale,
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(font);
            painter.setPen(QColor(0x1d, 0x4f, 0x91));
            painter.drawText(QPoint(1, metrics.ascent()), text);
        }
        const char* file = argv[scale];
        if (!image.save(QString::fromLocal8Bit(file), "PNG", 9)) {
            std::fprintf(stderr, "maketitle: cannot write %s\n", file);
            return 1;
        }
    }
    return 0;
}
