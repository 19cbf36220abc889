# Writes OUT, the page's licences: each part's copyright file under a heading.
#   cmake "-DPARTS=title@file|title@file..." -DOUT=... -P Licences.cmake
# The file starts with a byte order mark: hosts send .txt files as text/plain
# without a charset, and browsers then read the authors' names in UTF-8 only
# when the file says so itself.
string(REPLACE "|" ";" parts "${PARTS}")
string(ASCII 239 187 191 bom)
set(text "${bom}Makeup Salon in the browser: the licences of everything in this page.\n")
string(APPEND text "The page holds the game and these libraries, compiled into its program, and\n")
string(APPEND text "the fonts its texts are drawn with. Each part below is that part's copyright\n")
string(APPEND text "file as Debian distributes it.\n")
foreach(part IN LISTS parts)
    string(REGEX REPLACE "@.*" "" title "${part}")
    string(REGEX REPLACE "^[^@]*@" "" file "${part}")
    file(READ ${file} body)
    string(APPEND text "\n\n==== ${title} ====\n\n${body}")
endforeach()
file(WRITE ${OUT} "${text}")
