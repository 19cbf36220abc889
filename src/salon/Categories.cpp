/*
 * Derives object names from field names; an empty field or a lone underscore gives an empty name.
 */
#include "salon/Categories.h"

#include <cctype>

namespace game {

std::string ObjectNameOf(std::string_view field) {
    std::string name(field.substr(field.starts_with('_') ? 1 : 0));
    if (!name.empty()) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

}  // namespace game
