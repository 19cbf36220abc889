// Prints the man page's OPTIONS section, in roff, from the program's own
// option table, so the page lists exactly the options the program takes.
#include <cstdio>
#include <string>
#include <string_view>

#include "app/OptionTable.h"

namespace {

// Plain text as roff shows it literally: backslashes and hyphens escaped, a
// line never starting as a request.
std::string Roff(std::string_view text) {
    std::string out = text.starts_with('.') || text.starts_with('\'') ? "\\&" : "";
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

int main() {
    std::string page;
    for (const app::OptionInfo& option : app::kOptionTable) {
        page += ".TP\n";
        if (option.value.empty()) {
            page += ".B " + Roff(option.name) + "\n";
        } else {
            page += ".BI " + Roff(option.name) + " \" " + Roff(option.value) + "\"\n";
        }
        page += Roff(option.manual) + "\n";
    }
    return std::fputs(page.c_str(), stdout) < 0 ? 1 : 0;
}
