# Writes PAGE/service-worker.js from TEMPLATE: the list of the page's files
# (every file under PAGE but the worker itself) and a cache name made from
# their contents, so a changed page replaces what the browser kept. The file
# is left alone when nothing changed.
file(GLOB_RECURSE files RELATIVE ${PAGE} ${PAGE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(hashes "")
set(list "    \"./\",\n")
foreach(f IN LISTS files)
    file(SHA256 ${PAGE}/${f} h)
    string(APPEND hashes "${f} ${h}\n")
    string(APPEND list "    \"${f}\",\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SALON_PAGE_VERSION)
string(REGEX REPLACE ",\n$" "\n" SALON_PAGE_FILES "${list}")
configure_file(${TEMPLATE} ${PAGE}/service-worker.js @ONLY)
