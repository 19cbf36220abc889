/*
 * Makes readable class names from type information and puts them in the exception thrown when a
 * field is wired wrongly.
 */
#include "platform/core/Fields.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free; if demangling fails, the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> full(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string_view name = status == 0 && full ? full.get() : type.name();
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            // Only a "::" outside angle brackets moves the start: in "game::Box<ui::Item>" it
            // becomes 6, at "Box", and stays there.
            start = i + 2;
        }
    }
    return std::string(name.substr(start));
}

namespace wiring {

void Refuse(const Component& owner, std::string_view what) {
    const FieldTable* table = owner.fields();
    throw std::logic_error(
        owner.gameObject().Path() + ": " +
        (table != nullptr ? table->ClassName(owner) : ShortTypeName(typeid(owner))) + ": " +
        std::string(what));
}

}  // namespace wiring

}  // namespace engine
