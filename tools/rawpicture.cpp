// rawpicture writes a picture as its bare pixels, the form the program reads without decoding
// (ui/Icons.h, programPicture): the width and the height as 32-bit little-endian numbers, then
// the rows from the top, four bytes a pixel (red, green, blue, alpha, the colours premultiplied
// by the alpha). `rawpicture <picture.png> <picture.rgba>`. The login's pictures at the size of an
// ordinary screen and the window icon's two sizes were made from their PNG files with it (a test
// compares the two); run it again whenever one of those PNG files changes.
#include <QImage>
#include <QSaveFile>
#include <QtEndian>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rawpicture <picture.png> <picture.rgba>\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "rawpicture: cannot read %s\n", argv[1]);
        return 1;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "rawpicture: cannot write %s\n", argv[2]);
        return 1;
    }
    char size[8];
    qToLittleEndian<quint32>(quint32(image.width()), size);
    qToLittleEndian<quint32>(quint32(image.height()), size + 4);
    out.write(size, sizeof size);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)), qint64(image.width()) * 4);
    if (!out.commit()) {
        std::fprintf(stderr, "rawpicture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
