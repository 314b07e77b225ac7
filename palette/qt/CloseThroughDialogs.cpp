#include "CloseThroughDialogs.h"

#include "X11Connection.h"

#include <QApplication>
#include <QDialog>

namespace palette {

namespace {

// Cancels the open modal dialogs, the one opened last first. A modal
// window that is not a dialog, or a dialog that stays open, ends the
// search: it is left as it is.
void CancelModalDialogs()
{
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
        if (dialog->isVisible())
            return;
    }
}

} // namespace

CloseThroughDialogs::CloseThroughDialogs(QWidget& window) : window_(window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    protocols_ = X11Atom(connection, "WM_PROTOCOLS");
    deleteWindow_ = X11Atom(connection, "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CloseThroughDialogs::~CloseThroughDialogs()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CloseThroughDialogs::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE || window_.internalWinId() == 0)
        return false;
    // The window manager asks a window to close with a WM_PROTOCOLS client
    // message naming WM_DELETE_WINDOW (ICCCM, "Window Deletion").
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    if (request->format == 32 && request->type == protocols_ && request->data.data32[0] == deleteWindow_
        && request->window == static_cast<xcb_window_t>(window_.internalWinId()))
        CancelModalDialogs();
    // Qt goes on to turn the request into the window's close event.
    return false;
}

} // namespace palette
