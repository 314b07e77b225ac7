#include "Pictures.h"

#include "PictureResources.h"
#include "Placeholders.h"
#include "QtTwips.h"

#include <QFile>
#include <QPainter>

namespace palette {

using glyphboard::ToPixels;
using glyphboard::ToTwips;

namespace {

QPixmap Placeholder(const char* owner, QSize size)
{
    const PlaceholderDesign design = PlaceholderFor(owner);
    QPixmap pixmap(size);
    pixmap.fill(QColor::fromRgb(design.tint));
    QPainter painter(&pixmap);
    painter.setPen(QColor::fromRgb(kPlaceholderOutline));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    for (const TwipRect& box : design.boxes)
        painter.drawRect(ToPixels(box).adjusted(0, 0, -1, -1));
    if (design.boxes.empty()) {
        painter.drawLine(0, 0, size.width() - 1, size.height() - 1);
        painter.drawLine(0, size.height() - 1, size.width() - 1, 0);
    }
    return pixmap;
}

} // namespace

QSize PictureSize(const char* owner)
{
    const PictureDesign* picture = FindPicture(owner);
    return picture ? QSize(picture->width, picture->height) : QSize();
}

QPixmap LoadPicture(const char* owner)
{
    const QString path = glyphboard::pictures::ResourcePath(QString::fromLatin1(owner));
    if (QFile::exists(path)) {
        QPixmap picture(path);
        if (!picture.isNull())
            return picture;
    }
    const QSize size = PictureSize(owner);
    return size.isEmpty() ? QPixmap() : Placeholder(owner, size);
}

} // namespace palette
