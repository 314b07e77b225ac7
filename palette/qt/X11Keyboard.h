#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

namespace palette {

// Who has the keyboard on an X11 desktop, and handing it back. Elsewhere
// (Wayland natively, Qt's offscreen platform) there is no X11 connection:
// ActiveX11Window answers 0 and RequestX11Activation does nothing.

// The window the window manager reports active (_NET_ACTIVE_WINDOW on the
// root window); 0 when there is none or no X11 connection.
std::uint32_t ActiveX11Window();

// Asks the window manager to activate `window`, as a task bar does when the
// user picks a window there (a _NET_ACTIVE_WINDOW request with the source of
// a pager), so that the request is not refused as focus stealing: it always
// follows the user's own choice in the finder.
void RequestX11Activation(std::uint32_t window);

// The finder's shortcut, Ctrl+Shift+F1, held as a passive grab on the root
// window so that it reaches the palette while the word processor has the
// keyboard. F1 types no character on any keyboard layout, and neither Word,
// Writer, GNOME, KDE nor Windows gives Ctrl+Shift+F1 a meaning. The grab
// also covers Caps Lock and Num Lock being on.
class GlobalShortcut : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit GlobalShortcut(QObject* parent = nullptr);
    ~GlobalShortcut() override;

    // Whether the grab is held: false without X11, or when another program
    // holds the same combination already.
    bool IsGrabbed() const { return keycode_ != 0; }

signals:
    void activated();

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    std::uint8_t keycode_ = 0;
};

} // namespace palette
