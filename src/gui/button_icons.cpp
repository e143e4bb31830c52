#include "gui/button_icons.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <vector>

namespace quimbo::gui {

namespace {

struct OwnPicture {
    QStyle::StandardPixmap which;
    const char* name;
};

constexpr OwnPicture kPictures[] = {
    {QStyle::SP_DialogApplyButton, "apply"},
    {QStyle::SP_DialogCloseButton, "close"},
    {QStyle::SP_DialogCancelButton, "cancel"},
};

constexpr int kPictureSizes[] = {16, 32, 128};

// One of Qt's pictures, read as the PNG it is. Left to find the format itself, the reader would
// load every image plugin (GIF, ICO, JPEG and their libraries) to ask each whether it knows the
// file, which costs the window's start more than its buttons.
QPixmap pngPicture(const QString& file) {
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// Qt's pictures of one icon, each named by the square it is drawn for (the pictures themselves
// are a few pixels narrower). A size is drawn from the picture of the smallest square that
// covers it, or of the largest, as Qt's own icons choose; each picture is read when a size first
// needs it, so that the start reads only the one it shows.
class PictureEngine : public QIconEngine {
  public:
    struct Picture {
        int square;
        QString file;
        QIcon read;  // the picture alone, as Qt scales and shades it; null until needed
    };

    explicit PictureEngine(std::vector<Picture> pictures) : pictures_(std::move(pictures)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pictureFor(size).read.pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qGuiApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        Picture& picture = pictureFor(size);
        return picture.read.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off) {
            return sizes;  // the other modes are drawn from the normal pictures
        }
        for (const Picture& picture : pictures_) {
            sizes.append(picture.read.isNull() ? QSize(picture.square, picture.square)
                                               : picture.read.availableSizes().value(0));
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new PictureEngine(pictures_); }
    bool isNull() override { return pictures_.empty(); }

  private:
    Picture& pictureFor(const QSize& size) {
        const qint64 area = qint64(size.width()) * size.height();
        auto chosen = pictures_.begin();
        while (chosen + 1 != pictures_.end() && qint64(chosen->square) * chosen->square < area) {
            ++chosen;
        }
        if (chosen->read.isNull()) {
            chosen->read.addPixmap(pngPicture(chosen->file));
        }
        return *chosen;
    }

    std::vector<Picture> pictures_;  // from the smallest square up
};

}  // namespace

QIcon buttonIcon(QStyle::StandardPixmap which, const QWidget& widget) {
    for (const OwnPicture& picture : kPictures) {
        if (picture.which != which) {
            continue;
        }
        std::vector<PictureEngine::Picture> pictures;
        for (const int square : kPictureSizes) {
            const QString file =
                QString(":/qt-project.org/styles/commonstyle/images/standardbutton-%1-%2.png")
                    .arg(picture.name)
                    .arg(square);
            if (QFile::exists(file)) {
                pictures.push_back({square, file, {}});
            }
        }
        if (!pictures.empty()) {
            return QIcon(new PictureEngine(std::move(pictures)));  // the icon owns its engine
        }
    }
    return widget.style()->standardIcon(which);
}

}  // namespace quimbo::gui
