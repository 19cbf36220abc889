# Packs the page's data: PAGE/makeup-salon.data and its loader JS (the
# program's --pre-js), from ITEMS ("source@place" entries, '|'-separated),
# with emscripten's FILE_PACKAGER. The loader names the data by its file name
# alone (no folder of the build), and the packager's random package id is
# replaced by the data's own digest: the same files packed again give the
# same loader, so the page's files, and the offline cache named after them,
# change only when what they hold does.
string(REPLACE "|" ";" preload "${ITEMS}")
execute_process(
    COMMAND ${FILE_PACKAGER} makeup-salon.data --from-emcc --export-name=Module --no-node
            --preload ${preload} --js-output=${JS}.part
    WORKING_DIRECTORY ${PAGE}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "Packing the page's data failed")
endif()
file(SHA256 ${PAGE}/makeup-salon.data digest)
file(READ ${JS}.part loader)
string(REGEX REPLACE "\"package_uuid\": \"[-0-9a-f]+\"" "\"package_uuid\": \"sha256-${digest}\""
       stamped "${loader}")
if(stamped STREQUAL loader)
    message(FATAL_ERROR "The data's loader has no package id to replace (a new emscripten?)")
endif()
file(WRITE ${JS} "${stamped}")
file(REMOVE ${JS}.part)
