#pragma once

#include <xcb/xcb.h>

namespace palette {

// The X11 connection of Qt's xcb platform; nullptr where there is none
// (Wayland natively, Qt's offscreen platform).
xcb_connection_t* X11Connection();

// The atom called `name` on `connection` (one round trip); XCB_ATOM_NONE
// when the server does not answer.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);

} // namespace palette
