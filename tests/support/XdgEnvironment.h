#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/storage/XdgPaths.h"

namespace storage_test {

// XDG folders from these variables only, not the process's environment.
inline engine::XdgPaths FakeEnvironment(std::map<std::string, std::string> vars) {
    return engine::XdgPaths(
        [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
            const auto it = vars.find(std::string(name));
            if (it == vars.end()) {
                return std::nullopt;
            }
            return it->second;
        });
}

}  // namespace storage_test
