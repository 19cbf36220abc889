#include "platform/device/PosixSpawnApplication.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/Log.h"

extern char** environ;

namespace engine {

PosixSpawnApplication::PosixSpawnApplication(Engine& engine, const DeviceSettings& config,
                                             std::string opener)
    : Application(engine, config), opener_(std::move(opener)) {}

// One last poll: openers still running are neither waited for nor stopped.
PosixSpawnApplication::~PosixSpawnApplication() {
    ReapOpeners();
}

std::size_t PosixSpawnApplication::ReapOpeners() {
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        const pid_t done = ::waitpid(it->pid, &status, WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        if (done == it->pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                log().Warn("The desktop could not open \"" + Printable(it->address) + "\" (" +
                           opener_ + " ended with status " + std::to_string(WEXITSTATUS(status)) +
                           ")");
                ReportNotOpened(it->address);
            } else if (WIFSIGNALED(status)) {
                log().Warn("The desktop could not open \"" + Printable(it->address) + "\" (" +
                           opener_ + " ended by signal " + std::to_string(WTERMSIG(status)) + ")");
                ReportNotOpened(it->address);
            }
        }
        // Ended, or no longer our child (ECHILD): forget it either way.
        it = running_.erase(it);
    }
    return running_.size();
}

void PosixSpawnApplication::Launch(const std::string& address) {
    ReapOpeners();

    // The opener reads nothing from the game's input and starts with the
    // default signal handling, whatever the game changed for itself.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The address is exactly one argument; it starts with its scheme (the
    // licences: an absolute path), so the opener can never take it for an
    // option.
    std::string program = opener_;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log().Warn("Cannot open \"" + Printable(address) + "\": " + opener_ + " could not start (" +
                   std::error_code(rc, std::generic_category()).message() + ")");
        ReportNotOpened(address);
        return;
    }
    running_.push_back({pid, address});
}

}  // namespace engine
