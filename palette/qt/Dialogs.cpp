#include "Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QScreen>
#include <QTranslator>

#include <algorithm>
#include <cstdio>

namespace palette {

namespace {

// Room left above a dialog for the title bar the window manager adds.
constexpr int kTitleBarRoom = 40;

// Where `dialog` goes: centred over the window it belongs to when that is
// shown, else on its screen, and moved in wholly onto the screen's
// available area.
QPoint Place(const QDialog& dialog)
{
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const bool ownerShown = owner && owner->isVisible();
    const QScreen* screen = ownerShown ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QSize size = dialog.sizeHint().expandedTo(dialog.minimumSize());
    const QPoint centre = ownerShown ? owner->frameGeometry().center() : area.center();
    const int x =
        std::clamp(centre.x() - size.width() / 2, area.left(), std::max(area.left(), area.right() - size.width()));
    const int y = std::clamp(centre.y() - size.height() / 2, area.top() + kTitleBarRoom,
                             std::max(area.top() + kTitleBarRoom, area.bottom() - size.height()));
    return {x, y};
}

} // namespace

void LoadArabicTranslations()
{
    QCoreApplication* application = QCoreApplication::instance();
    auto* translator = new QTranslator(application);
    if (!translator->load(QStringLiteral(GLYPHBOARD_QT_ARABIC_TRANSLATIONS))) {
        delete translator;
        std::fprintf(stderr, "Glyphboard: Qt's Arabic texts (%s) cannot be read; its dialogs show Qt's own\n",
                     GLYPHBOARD_QT_ARABIC_TRANSLATIONS);
        return;
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::installTranslator(translator);
}

int RunDialog(QDialog& dialog)
{
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.move(Place(dialog));
    return dialog.exec();
}

QString AskText(QWidget* parent, const QString& title, const QString& label, const QString& text, bool* ok)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    const bool accepted = RunDialog(dialog) == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dialog.textValue() : QString();
}

namespace {

QString AskFileName(QWidget* parent, const QString& title, const QString& filter, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& filter)
{
    return AskFileName(parent, title, filter, QFileDialog::AcceptSave);
}

QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter)
{
    return AskFileName(parent, title, filter, QFileDialog::AcceptOpen);
}

} // namespace palette
