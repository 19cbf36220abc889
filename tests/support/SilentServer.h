#pragma once

// A server on 127.0.0.1 that takes connections and never answers, in a
// child process of its own (so that its sockets are not counted among the
// test process's descriptors). The test asks it how many connections it
// holds open now, how many it ever took and the most it held at once.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

namespace testsupport {

class SilentServer {
  public:
    struct Counts {
        int open = 0;
        int accepted = 0;
        int mostOpen = 0;
    };

    SilentServer() {
        const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener, 1024) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::pipe2(ask_, O_CLOEXEC) != 0 || ::pipe2(answer_, O_CLOEXEC) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        pid_ = ::fork();
        if (pid_ == 0) {
            Serve(listener);  // never returns
        }
        ::close(listener);
        ::close(ask_[0]);
        ::close(answer_[1]);
    }
    ~SilentServer() {
        if (pid_ > 0) {
            ::close(ask_[1]);  // the child ends when its question pipe closes
            ::close(answer_[0]);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    Counts Ask() const {
        Counts counts;
        const char question = '?';
        if (pid_ <= 0 || ::write(ask_[1], &question, 1) != 1 ||
            ::read(answer_[0], &counts, sizeof counts) != sizeof counts) {
            return Counts{-1, -1, -1};
        }
        return counts;
    }

  private:
    // The child: only plain system calls, no allocation.
    [[noreturn]] void Serve(int listener) {
        // Copies of the test process's own sockets would keep them alive.
        for (int fd = 3; fd < 4096; ++fd) {
            if (fd != listener && fd != ask_[0] && fd != answer_[1]) {
                ::close(fd);
            }
        }
        constexpr int kMost = 1000;
        std::array<pollfd, kMost + 2> fds{};
        Counts counts;
        int used = 2;
        fds[0] = {ask_[0], POLLIN, 0};
        fds[1] = {listener, POLLIN, 0};
        for (;;) {
            if (::poll(fds.data(), static_cast<nfds_t>(used), -1) < 0) {
                continue;
            }
            // Closed connections first, so that a connection that replaces
            // one is never counted beside it.
            for (int i = 2; i < used; ++i) {
                if (fds[i].revents == 0) {
                    continue;
                }
                // The request is read and dropped; an end of stream or an
                // error is the client gone.
                char buffer[512];
                const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                    ::close(fds[i].fd);
                    fds[i] = fds[--used];
                    --counts.open;
                    --i;
                }
            }
            if ((fds[1].revents & POLLIN) != 0 && used < kMost + 2) {
                const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    fds[used++] = {fd, POLLIN, 0};
                    ++counts.accepted;
                    ++counts.open;
                    counts.mostOpen = counts.open > counts.mostOpen ? counts.open : counts.mostOpen;
                }
            }
            if ((fds[0].revents & (POLLIN | POLLHUP)) != 0) {
                char question = 0;
                if (::read(ask_[0], &question, 1) != 1) {
                    ::_exit(0);
                }
                if (::write(answer_[1], &counts, sizeof counts) != sizeof counts) {
                    ::_exit(1);
                }
            }
        }
    }

    int port_ = 0;
    pid_t pid_ = -1;
    int ask_[2] = {-1, -1};
    int answer_[2] = {-1, -1};
};

}  // namespace testsupport
