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

namespace cal {

namespace {

// A picture of the program in its sizes, each size read from the resources only when it is
// first drawn, and only in the PNG format: an icon made of files added one by one would decode
// every size at once (seven pixmaps for each command) and ask every image plugin to read them.
class ProgramIconEngine final : public QIconEngine {
public:
    ProgramIconEngine(QString name, QList<int> sizes) : name_(std::move(name)), sizes_(std::move(sizes)) {}

    QIconEngine* clone() const override { return new ProgramIconEngine(name_, sizes_); }
    QString key() const override { return QStringLiteral("calvetra"); }
    bool isNull() override { return sizes_.isEmpty(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> out;
        if (mode != QIcon::Normal || state != QIcon::Off) return out;
        for (int size : sizes_) out << QSize(size, size);
        return out;
    }

    // The requested size, but never larger than the largest picture.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (sizes_.isEmpty()) return {};
        const int largest = sizes_.last();
        return QSize(std::min(size.width(), largest), std::min(size.height(), largest));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize wanted = actualSize(size, mode, state);
        if (wanted.isEmpty()) return {};
        if (mode == QIcon::Active) mode = QIcon::Normal;  // pictures look the same under the mouse
        const QString key = QStringLiteral("calvetra:%1:%2x%3:%4")
                                .arg(name_)
                                .arg(wanted.width())
                                .arg(wanted.height())
                                .arg(int(mode));
        QPixmap pm;
        if (QPixmapCache::find(key, &pm)) return pm;
        // The smallest picture at least as large as asked for, or else the largest.
        int chosen = sizes_.last();
        for (int s : sizes_) {
            if (s >= std::max(wanted.width(), wanted.height())) {
                chosen = s;
                break;
            }
        }
        pm = programPicture(QStringLiteral(":/icons/%1/%2.png").arg(chosen).arg(name_));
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
    QString name_;
    QList<int> sizes_;
};

}  // namespace

QIcon programIcon(const char* name) {
    initResources();
    if (!name) return QIcon();
    const QString picture = QString::fromLatin1(name);
    QList<int> sizes;
    for (int size : kPictureSizes)
        if (QFile::exists(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(picture))) sizes << size;
    if (sizes.isEmpty()) return QIcon();
    return QIcon(new ProgramIconEngine(picture, std::move(sizes)));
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

QPixmap programPicture(const QString& path) {
    initResources();
    const QString key = QStringLiteral("calvetra:") + path;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    picture = QPixmap::fromImage(reader.read());
    if (!picture.isNull()) QPixmapCache::insert(key, picture);
    return picture;
}

}  // namespace cal
