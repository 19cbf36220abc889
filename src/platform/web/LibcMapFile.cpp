// The browser build's C library reads the translations' catalogues (and the
// time zone files) through its internal __map_file, which in this compiler's
// library hands back a failed mapping as if it were the file's address: the
// first text looked up in any language other than English then reads outside
// the program's memory. This definition takes its place (the linker prefers
// the program's own): the file is read into memory once, as the library
// keeps its mappings for the life of the page anyway.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>

extern "C" const unsigned char* __map_file(const char* pathname, std::size_t* size) {
    const int fd = open(pathname, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    unsigned char* data = nullptr;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto length = static_cast<std::size_t>(st.st_size);
        data = static_cast<unsigned char*>(std::malloc(length));
        std::size_t got = 0;
        while (data != nullptr && got < length) {
            const ssize_t n = read(fd, data + got, length - got);
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        if (got != length) {
            std::free(data);
            data = nullptr;
        } else {
            *size = length;
        }
    }
    close(fd);
    return data;
}
