#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "platform/core/Printable.h"

namespace engine {

namespace {

std::string Reason(int err) {
    return std::error_code(err, std::generic_category()).message();
}

std::string Quoted(const std::filesystem::path& p) {
    return "\"" + Printable(p.string()) + "\"";
}

// Closes a descriptor on every path out of a function.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor over: it is not closed here any more.
    void Release() { fd_ = -1; }
    // Closes now and reports the result (a close can be the first place a
    // full disk shows on some file systems).
    int Close() {
        int rc = 0;
        if (fd_ >= 0) {
            rc = ::close(fd_);
            fd_ = -1;
        }
        return rc;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes the folder's entry list, so a rename in it survives a power cut.
// Some file systems cannot sync a folder (EINVAL); the rename has happened
// then all the same, so this is best effort.
void SyncFolder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
}

// A temporary file in `folder`, filled and flushed to the disk. Removed on
// destruction unless it was given its final name.
class TempFile {
  public:
    TempFile() = default;
    ~TempFile() {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool Write(const std::filesystem::path& folder, std::span<const std::uint8_t> bytes,
               unsigned mode, std::string_view prefix, std::string& error) {
        if (!AtomicFile::IsTempPrefix(prefix)) {
            error = "\"" + Printable(prefix) + "\" cannot start a temporary file's name";
            return false;
        }
        std::string name = (folder / prefix).string();
        name += std::to_string(::getpid()) + ".XXXXXX";
        Fd fd(::mkostemp(name.data(), O_CLOEXEC));
        if (fd.get() < 0) {
            error = "cannot create a file in " + Quoted(folder) + ": " + Reason(errno);
            return false;
        }
        path_ = name;
        if (::fchmod(fd.get(), static_cast<mode_t>(mode)) != 0 ||
            !WriteAll(fd.get(), bytes.data(), bytes.size()) || ::fsync(fd.get()) != 0 ||
            fd.Close() != 0) {
            error = "cannot write in " + Quoted(folder) + ": " + Reason(errno);
            return false;
        }
        return true;
    }

    const std::filesystem::path& path() const { return path_; }
    // The file now has its final name: nothing to remove any more.
    void Release() { path_.clear(); }

  private:
    std::filesystem::path path_;
};

enum class Claim { Stored, Taken, Failed };

// Gives the temporary file the name `target` unless that name exists.
// renameat2(RENAME_NOREPLACE) does it in one step; file systems without it
// get a hard link (which fails on an existing name too) and, where even
// links are missing, an exclusive create of the name that the rename then
// fills. The browser build's C library has no renameat2 and its in-memory
// files no links (EMLINK): it takes the last way.
Claim ClaimName(TempFile& temp, const std::filesystem::path& target, unsigned mode, int& err) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, temp.path().c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) ==
        0) {
        temp.Release();
        return Claim::Stored;
    }
    err = errno;
#else
    err = ENOSYS;
#endif
    if (err == EEXIST) {
        return Claim::Taken;
    }
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP) {
        return Claim::Failed;
    }
    if (::link(temp.path().c_str(), target.c_str()) == 0) {
        return Claim::Stored;  // the temporary's own name is removed by its destructor
    }
    err = errno;
    if (err == EEXIST) {
        return Claim::Taken;
    }
    if (err != EPERM && err != ENOTSUP && err != EOPNOTSUPP && err != EMLINK) {
        return Claim::Failed;
    }
    Fd claimed(
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode)));
    if (claimed.get() < 0) {
        err = errno;
        return err == EEXIST ? Claim::Taken : Claim::Failed;
    }
    claimed.Close();
    if (::rename(temp.path().c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(target.c_str());
        return Claim::Failed;
    }
    temp.Release();
    return Claim::Stored;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// What a file that is not a regular one is, for messages.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

std::string NotRegular(const std::filesystem::path& path, mode_t mode) {
    return Quoted(path) + " is " + KindOf(mode) + ", not a file the game can write";
}

}  // namespace

std::string AtomicFile::WritableProblem(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? std::string()
                               : "cannot write " + Quoted(path) + ": " + Reason(errno);
    }
    return S_ISREG(st.st_mode) ? std::string() : NotRegular(path, st.st_mode);
}

int AtomicFile::OpenForWriting(const std::filesystem::path& path, unsigned mode,
                               std::string& error) {
    // Not truncated on opening: only once it is known to be a regular file.
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
                 static_cast<mode_t>(mode)));
    if (fd.get() < 0) {
        const int err = errno;
        struct stat st {};
        // A FIFO nobody reads (ENXIO) or a folder (EISDIR) is named as such.
        if ((err == ENXIO || err == EISDIR) && ::stat(path.c_str(), &st) == 0 &&
            !S_ISREG(st.st_mode)) {
            error = NotRegular(path, st.st_mode);
        } else {
            error = "cannot write " + Quoted(path) + ": " + Reason(err);
        }
        return -1;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = "cannot write " + Quoted(path) + ": " + Reason(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        error = NotRegular(path, st.st_mode);
        return -1;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        ::ftruncate(fd.get(), 0) != 0) {
        error = "cannot write " + Quoted(path) + ": " + Reason(errno);
        return -1;
    }
    const int out = fd.get();
    fd.Release();
    return out;
}

bool AtomicFile::IsTempPrefix(std::string_view prefix) {
    return prefix.size() > 1 && prefix.front() == '.' && IsPlainName(prefix);
}

bool AtomicFile::Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         unsigned mode, std::string_view tempPrefix, std::string& error) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    // A FIFO, a folder or a device under the name is not replaced.
    if (std::string problem = WritableProblem(path); !problem.empty()) {
        error = std::move(problem);
        return false;
    }
    TempFile temp;
    if (!temp.Write(folder, bytes, mode, tempPrefix, error)) {
        return false;
    }
    if (::rename(temp.path().c_str(), path.c_str()) != 0) {
        error = "cannot replace " + Quoted(path) + ": " + Reason(errno);
        return false;
    }
    temp.Release();
    SyncFolder(folder);
    return true;
}

std::optional<std::filesystem::path> AtomicFile::CreateUnique(
    const std::filesystem::path& folder, const std::function<std::string(int)>& nameFor,
    int maxAttempts, std::span<const std::uint8_t> bytes, unsigned mode,
    std::string_view tempPrefix, std::string& error) {
    TempFile temp;
    if (!temp.Write(folder, bytes, mode, tempPrefix, error)) {
        return std::nullopt;
    }
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        const std::string name = nameFor(attempt);
        if (!IsPlainName(name)) {
            error = "\"" + name + "\" is not a file name";
            return std::nullopt;
        }
        const std::filesystem::path target = folder / name;
        int err = 0;
        switch (ClaimName(temp, target, mode, err)) {
            case Claim::Stored:
                SyncFolder(folder);
                return target;
            case Claim::Taken:
                continue;
            case Claim::Failed:
                error = "cannot store " + Quoted(target) + ": " + Reason(err);
                return std::nullopt;
        }
    }
    error = "no free file name in " + Quoted(folder) + " after " + std::to_string(maxAttempts) +
            " tries";
    return std::nullopt;
}

AtomicFile::ReadStatus AtomicFile::Read(const std::filesystem::path& path,
                                        std::vector<std::uint8_t>& bytes, std::size_t maxBytes,
                                        std::string& error) {
    bytes.clear();
    // Opened without blocking: a FIFO (or a device) under the file's name
    // would otherwise hold the game at start until someone writes into it.
    // Only a regular file is read, and then with blocking reads again.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            return ReadStatus::Missing;
        }
        error = "cannot open " + Quoted(path) + ": " + Reason(errno);
        return ReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = "cannot read " + Quoted(path) + ": " + Reason(errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = Quoted(path) + " is not a regular file";
        return ReadStatus::Failed;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = "cannot read " + Quoted(path) + ": " + Reason(errno);
        return ReadStatus::Failed;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        error = Quoted(path) + " is too large (" + std::to_string(st.st_size) + " bytes, at most " +
                std::to_string(maxBytes) + ")";
        return ReadStatus::Failed;
    }
    // The file can grow while it is read: read to its end, within the cap.
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > maxBytes) {
                error = Quoted(path) + " is too large (more than " + std::to_string(maxBytes) +
                        " bytes)";
                bytes.clear();
                return ReadStatus::Failed;
            }
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = "cannot read " + Quoted(path) + ": " + Reason(errno);
            bytes.clear();
            return ReadStatus::Failed;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return ReadStatus::Ok;
}

bool AtomicFile::MakeFolders(const std::filesystem::path& folder, unsigned mode,
                             std::string& error) {
    std::filesystem::path so_far;
    for (const auto& part : folder) {
        so_far /= part;
        if (part.empty() || part == "/") {
            continue;
        }
        if (::mkdir(so_far.c_str(), static_cast<mode_t>(mode)) == 0) {
            continue;
        }
        const int err = errno;
        struct stat st {};
        if (err == EEXIST && ::stat(so_far.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            continue;
        }
        error = "cannot create the folder " + Quoted(so_far) + ": " +
                (err == EEXIST ? std::string("a file has that name") : Reason(err));
        return false;
    }
    return true;
}

void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder,
                                        std::string_view tempPrefix) {
    if (!IsTempPrefix(tempPrefix)) {
        return;
    }
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        return;
    }
    const std::string_view prefix = tempPrefix;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) {
            return;
        }
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        // "<prefix><pid>.XXXXXX"
        const std::size_t dot = name.find('.', prefix.size());
        if (dot == std::string::npos) {
            continue;
        }
        long pid = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + dot;
        const auto [end, ec2] = std::from_chars(first, last, pid);
        if (ec2 != std::errc() || end != last || pid <= 0) {
            continue;
        }
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            ::unlink(it->path().c_str());
        }
    }
}

}  // namespace engine
