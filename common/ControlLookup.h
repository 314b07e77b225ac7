#pragma once

// Both programs' windows keep their controls by design name. A name the
// design tables do not make is a fault of the program, not of the user's
// machine: every window's lookup throws std::logic_error naming it, rather
// than asserting in debug builds only or reading past the end of its map.

#include <stdexcept>
#include <string>
#include <string_view>

namespace glyphboard {

template <typename Map>
const typename Map::mapped_type& ControlNamed(const Map& controls, std::string_view name, std::string_view window)
{
    const auto found = controls.find(std::string(name));
    if (found == controls.end())
        throw std::logic_error(std::string(window) + " has no control " + std::string(name));
    return found->second;
}

} // namespace glyphboard
