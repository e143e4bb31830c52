#include "gui/button_icons.hpp"

#include <QFile>
#include <QWidget>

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

}  // namespace

QIcon buttonIcon(QStyle::StandardPixmap which, const QWidget& widget) {
    for (const OwnPicture& picture : kPictures) {
        if (picture.which != which) {
            continue;
        }
        const QString stem =
            QString(":/qt-project.org/styles/commonstyle/images/standardbutton-%1-")
                .arg(picture.name);
        QIcon icon;
        for (const int size : {16, 32, 128}) {
            const QString file = stem + QString::number(size) + ".png";
            if (QFile::exists(file)) {
                icon.addFile(file, QSize(size, size));  // read when first drawn
            }
        }
        if (!icon.isNull()) {
            return icon;
        }
    }
    return widget.style()->standardIcon(which);
}

}  // namespace quimbo::gui
