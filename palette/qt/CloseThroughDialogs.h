#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>

class QWidget;

namespace palette {

// Lets the window manager close `window` (its close box, a task bar, the
// end of the session) also while a modal dialog of the program is open:
// the failure box of a click, or a question of the finder. Qt drops a close
// request for a window that a modal dialog blocks, so the request is caught
// as it arrives, the open dialogs are cancelled, as their Cancel button or
// the Escape key would, and the close then goes through as usual. Nothing
// is lost by it: a dialog's Cancel changes nothing. Without X11 it does
// nothing.
class CloseThroughDialogs final : private QAbstractNativeEventFilter {
public:
    explicit CloseThroughDialogs(QWidget& window);
    ~CloseThroughDialogs() override;
    CloseThroughDialogs(const CloseThroughDialogs&) = delete;
    CloseThroughDialogs& operator=(const CloseThroughDialogs&) = delete;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    QWidget& window_;
    // The atoms WM_PROTOCOLS and WM_DELETE_WINDOW.
    std::uint32_t protocols_ = 0;
    std::uint32_t deleteWindow_ = 0;
};

} // namespace palette
