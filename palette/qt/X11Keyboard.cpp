#include "X11Keyboard.h"

#include "X11Connection.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace palette {
namespace {

constexpr std::uint32_t kF1Keysym = 0xFFBE; // XK_F1
constexpr std::uint16_t kShortcutModifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
// Modifiers that must not stop the shortcut: Caps Lock and Num Lock (Mod2
// on every usual keyboard map).
constexpr std::uint16_t kIgnoredModifiers[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                               XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// The modifiers that tell the shortcut from other combinations of F1.
constexpr std::uint16_t kRelevantModifiers =
    XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_window_t Root(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The first keycode whose keyboard map holds `keysym`; 0 if none does.
std::uint8_t KeycodeOf(xcb_connection_t* connection, std::uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> reply(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr),
        &std::free);
    if (!reply)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int perKeycode = reply->keysyms_per_keycode;
    for (int i = 0; i < count * perKeycode; ++i)
        if (keysyms[i] == keysym)
            return static_cast<std::uint8_t>(setup->min_keycode + i / perKeycode);
    return 0;
}

} // namespace

std::uint32_t ActiveX11Window()
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return 0;
    const xcb_atom_t active = X11Atom(connection, "_NET_ACTIVE_WINDOW");
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, Root(connection), active, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

void RequestX11Activation(std::uint32_t window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = X11Atom(connection, "_NET_ACTIVE_WINDOW");
    request.data.data32[0] = 2; // source: a pager, acting on the user's choice
    request.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
}

GlobalShortcut::GlobalShortcut(QObject* parent) : QObject(parent)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const std::uint8_t keycode = KeycodeOf(connection, kF1Keysym);
    if (!keycode)
        return;
    bool refused = false;
    for (std::uint16_t ignored : kIgnoredModifiers) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(connection, 1, Root(connection), kShortcutModifiers | ignored, keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            refused = true;
            std::free(error);
        }
    }
    if (refused) {
        // Another program holds Ctrl+Shift+F1; the finder still opens with
        // a right click on the palette.
        for (std::uint16_t ignored : kIgnoredModifiers)
            xcb_ungrab_key(connection, keycode, Root(connection), kShortcutModifiers | ignored);
        xcb_flush(connection);
        std::fprintf(stderr, "Glyphboard: Ctrl+Shift+F1 is taken by another program; "
                             "open the finder with a right click on the palette\n");
        return;
    }
    keycode_ = keycode;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

GlobalShortcut::~GlobalShortcut()
{
    if (!keycode_)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    if (xcb_connection_t* connection = X11Connection()) {
        for (std::uint16_t ignored : kIgnoredModifiers)
            xcb_ungrab_key(connection, keycode_, Root(connection), kShortcutModifiers | ignored);
        xcb_flush(connection);
    }
}

bool GlobalShortcut::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7F;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->detail != keycode_ || (key->state & kRelevantModifiers) != kShortcutModifiers)
        return false;
    // The window opens once the event has been handled, outside the filter.
    if (type == XCB_KEY_PRESS)
        QMetaObject::invokeMethod(this, &GlobalShortcut::activated, Qt::QueuedConnection);
    return true;
}

} // namespace palette
