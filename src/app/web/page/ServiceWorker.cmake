# Writes PAGE/service-worker.js from TEMPLATE: the list of the page's files
# (every file under PAGE but the worker itself) and a cache name made from
# their contents, so a changed page replaces what the browser kept. The
# prepared pictures (pictures/) are listed apart: a screen uses those of one
# height only, which the page asks the worker to keep. The file is left
# alone when nothing changed.
file(GLOB_RECURSE files RELATIVE ${PAGE} ${PAGE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(hashes "")
set(list "    \"./\",\n")
set(optional "")
foreach(f IN LISTS files)
    file(SHA256 ${PAGE}/${f} h)
    string(APPEND hashes "${f} ${h}\n")
    if(f MATCHES "^pictures/")
        string(APPEND optional "    \"${f}\",\n")
    else()
        string(APPEND list "    \"${f}\",\n")
    endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SALON_PAGE_VERSION)
string(REGEX REPLACE ",\n$" "\n" SALON_PAGE_FILES "${list}")
string(REGEX REPLACE ",\n$" "\n" SALON_PAGE_OPTIONAL_FILES "${optional}")
configure_file(${TEMPLATE} ${PAGE}/service-worker.js @ONLY)
