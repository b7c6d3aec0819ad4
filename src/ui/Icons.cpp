#include "ui/Icons.h"

#include "ui/Resources.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QtEndian>

namespace cal {

namespace {

// A picture of the program in its sizes, each size read from the resources only when it is
// first drawn, as PNG or as bare pixels (programPicture): an icon made of files added one by one
// would decode every size at once (seven pixmaps for each command) and ask every image plugin to
// read them.
struct SizedPicture {
    int size;
    QString path;
};

class ProgramIconEngine final : public QIconEngine {
public:
    // The pictures from the smallest to the largest.
    explicit ProgramIconEngine(QList<SizedPicture> pictures) : pictures_(std::move(pictures)) {}

    QIconEngine* clone() const override { return new ProgramIconEngine(pictures_); }
    QString key() const override { return QStringLiteral("calvetra"); }
    bool isNull() override { return pictures_.isEmpty(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> out;
        if (mode != QIcon::Normal || state != QIcon::Off) return out;
        for (const SizedPicture& p : pictures_) out << QSize(p.size, p.size);
        return out;
    }

    // The requested size, but never larger than the largest picture.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (pictures_.isEmpty()) return {};
        const int largest = pictures_.last().size;
        return QSize(std::min(size.width(), largest), std::min(size.height(), largest));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize wanted = actualSize(size, mode, state);
        if (wanted.isEmpty()) return {};
        if (mode == QIcon::Active) mode = QIcon::Normal;  // pictures look the same under the mouse
        // The smallest picture at least as large as asked for, or else the largest.
        const QString* chosen = &pictures_.last().path;
        for (const SizedPicture& p : pictures_) {
            if (p.size >= std::max(wanted.width(), wanted.height())) {
                chosen = &p.path;
                break;
            }
        }
        const QString key = QStringLiteral("calvetra:%1:%2x%3:%4")
                                .arg(*chosen)
                                .arg(wanted.width())
                                .arg(wanted.height())
                                .arg(int(mode));
        QPixmap pm;
        if (QPixmapCache::find(key, &pm)) return pm;
        pm = programPicture(*chosen);
        if (pm.isNull()) return pm;
        if (pm.size() != wanted) pm = pm.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal) {
            // Greyed when disabled, as the style draws a disabled picture.
            QStyleOption option;
            if (QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
                option.palette = QApplication::palette();
                const QPixmap generated = app->style()->generatedIconPixmap(mode, pm, &option);
                if (!generated.isNull()) pm = generated;
            }
        }
        QPixmapCache::insert(key, pm);
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

private:
    QList<SizedPicture> pictures_;
};

}  // namespace

QIcon programIcon(const char* name) {
    initResources();
    if (!name) return QIcon();
    const QString picture = QString::fromLatin1(name);
    QList<SizedPicture> pictures;
    for (int size : kPictureSizes) {
        QString path = QStringLiteral(":/icons/%1/%2.png").arg(size).arg(picture);
        if (QFile::exists(path)) pictures.push_back({size, std::move(path)});
    }
    if (pictures.isEmpty()) return QIcon();
    return QIcon(new ProgramIconEngine(std::move(pictures)));
}

QIcon programLogo() {
    initResources();
    // Bare pixels: under an X server every size of the window icon is drawn when the login's
    // window is made, before it is shown.
    return QIcon(new ProgramIconEngine({{64, QStringLiteral(":/images/calvetra_64.rgba")},
                                        {128, QStringLiteral(":/images/calvetra.rgba")}}));
}

void setMessagePicture(QMessageBox& box, const char* name) {
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    box.setIconPixmap(programIcon(name).pixmap(QSize(size, size), box.devicePixelRatio()));
}

void setCalendarPictures(QCalendarWidget* calendar) {
    // The toolkit's names of the two buttons.
    if (auto* previous = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setIcon(programIcon("go-previous"));
    if (auto* next = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(programIcon("go-next"));
}

namespace {

// The pixels of a ".rgba" resource: its width and height as 32-bit little-endian numbers, then
// its rows, four bytes a pixel (red, green, blue, alpha, premultiplied).
QImage barePixels(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 8) return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes.constData());
    const quint32 height = qFromLittleEndian<quint32>(bytes.constData() + 4);
    if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
        qsizetype(width) * qsizetype(height) * 4 != bytes.size() - 8)
        return {};
    const QImage pixels(reinterpret_cast<const uchar*>(bytes.constData()) + 8, int(width), int(height),
                        qsizetype(width) * 4, QImage::Format_RGBA8888_Premultiplied);
    // A copy in the format a pixmap keeps, made while `bytes` holds the pixels.
    return pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QPixmap programPicture(const QString& path) {
    initResources();
    const QString key = QStringLiteral("calvetra:") + path;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    if (path.endsWith(QLatin1String(".rgba"))) {
        picture = QPixmap::fromImage(barePixels(path));
    } else {
        QImageReader reader(path, QByteArrayLiteral("png"));
        reader.setAutoDetectImageFormat(false);
        picture = QPixmap::fromImage(reader.read());
    }
    if (!picture.isNull()) QPixmapCache::insert(key, picture);
    return picture;
}

}  // namespace cal
