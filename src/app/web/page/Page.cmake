# The page in build/web/: index.html, the program (makeup-salon.js and .wasm)
# and its data (makeup-salon.data: the pictures, sounds, video and font it
# reads), the web app manifest, the icons and the service worker that keeps
# every one of these files for playing offline.
set(SALON_WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page is written")
set(page_sources ${CMAKE_CURRENT_SOURCE_DIR}/app/web/page)
set_target_properties(makeup-salon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SALON_WEB_PAGE_DIR}
                                              SUFFIX ".js")

# The page's data: "file-or-folder@place" in the program's file system, as
# the installed tree lays them out. The video clips are not in it: the page's
# video element plays them from beside the page (video/intro.webm). The
# translations' catalogues are added below.
set(SALON_WEB_DATA
    ${PROJECT_SOURCE_DIR}/assets/art@/share/makeup-salon/art
    ${PROJECT_SOURCE_DIR}/assets/sounds@/share/makeup-salon/sounds
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    CACHE STRING "The files packed into the page's data (source@place)")
set(data_items ${SALON_WEB_DATA})
set(data_files)
foreach(item IN LISTS SALON_WEB_DATA)
    string(REGEX REPLACE "@.*" "" source ${item})
    if(IS_DIRECTORY ${source})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${source}/*)
        list(APPEND data_files ${found})
    else()
        list(APPEND data_files ${source})
    endif()
endforeach()
# The translations' catalogues, made by this build (po/), at the place the
# page's services look for them.
list(APPEND data_items ${SALON_BUILD_TREE_LOCALE}@/share/locale)
list(APPEND data_files ${SALON_CATALOGUES})
# Packed by a step of its own (PageData.cmake) rather than by the link, so
# that the same files give the same loader; the loader is linked in.
set(data_loader ${CMAKE_CURRENT_BINARY_DIR}/page-data.js)
find_program(SALON_FILE_PACKAGER file_packager
    HINTS ${EMSCRIPTEN_ROOT_PATH}/tools /usr/share/emscripten/tools REQUIRED)
string(REPLACE ";" "|" data_items_arg "${data_items}")
add_custom_command(OUTPUT ${data_loader} ${SALON_WEB_PAGE_DIR}/makeup-salon.data
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SALON_WEB_PAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -DFILE_PACKAGER=${SALON_FILE_PACKAGER} -DPAGE=${SALON_WEB_PAGE_DIR}
            -DJS=${data_loader} "-DITEMS=${data_items_arg}"
            -P ${page_sources}/PageData.cmake
    DEPENDS ${data_files} ${page_sources}/PageData.cmake salon_translations
    COMMENT "The page's data"
    VERBATIM)
add_custom_target(salon_page_data DEPENDS ${data_loader})
add_dependencies(makeup-salon salon_translations salon_page_data)
set(data_options "SHELL:--pre-js ${data_loader}" -sFORCE_FILESYSTEM=1)
set_property(TARGET makeup-salon APPEND PROPERTY LINK_DEPENDS ${data_loader})

# -O3 comes from the Release build type (compiling and linking). The heap
# grows as the pictures need; the program runs only in a page.
# The JavaScript the program calls (--js-library files): sdl-helpers.js
# brings in what SDL's audio needs of emscripten's own, and every .js file in
# src/platform/web is a bridge of the browser backend's.
file(GLOB backend_js CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/*.js)
set(js_libraries ${page_sources}/sdl-helpers.js ${backend_js})
set(js_options)
foreach(js IN LISTS js_libraries)
    list(APPEND js_options "SHELL:--js-library ${js}")
endforeach()
set_property(TARGET makeup-salon APPEND PROPERTY LINK_DEPENDS ${js_libraries})

# Those of the bridges' functions that wait for the browser (an SVG drawn
# by its image decoder answers later): the program is built with ASYNCIFY
# when there are any, so that a call to one can wait without blocking the page.
# The backend's EM_ASYNC_JS functions are imported as __asyncjs__<name>:
# the SVG art, the folders kept in IndexedDB, the video's opening and the
# prepared pictures.
set(SALON_WEB_ASYNCIFY_IMPORTS __asyncjs__salon_svg_raster __asyncjs__salon_idbfs_mount
    __asyncjs__salon_idbfs_store __asyncjs__salon_video_open __asyncjs__salon_pictures_index_wait
    __asyncjs__salon_pictures_wait __asyncjs__salon_pictures_breathe)
set(asyncify_options)
if(SALON_WEB_ASYNCIFY_IMPORTS)
    list(JOIN SALON_WEB_ASYNCIFY_IMPORTS "," imports)
    set(asyncify_options -sASYNCIFY -sASYNCIFY_IMPORTS=[${imports}])
endif()

target_link_options(makeup-salon PRIVATE ${data_options} ${js_options} ${asyncify_options}
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
    -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[salon_sdl_helpers])

# The art drawn ahead of time, beside the page: the desktop build's
# salon-prepare-art (librsvg, the desktop's own rasteriser; scripts/web.sh
# builds it first) draws every picture of the scenes for each canvas height
# below, into pictures/<height>.json and .pack. A screen takes the height at
# or above its own (PreparedPicturesPage.h). The heights, measured: the
# packs grow about linearly with the height (0.8 MB at 960, 1.3 at 1440,
# 1.75 at 1920, 2.5 at 2560, 3.9 at 3840 for the 164 pictures), and a
# screen just above a height draws up to (step)^2 more texels than it shows:
# steps of at most 1.5 keep that within 2.25, and 2560 holds the common
# phones (844 x 3 = 2532, 2400) and tablets (1180 x 2 = 2360) closely.
set(SALON_PICTURE_HEIGHTS 960 1440 1920 2560 3200 3840)
find_program(SALON_PREPARE_ART salon-prepare-art
    HINTS ${PROJECT_SOURCE_DIR}/build/default/src NO_DEFAULT_PATH REQUIRED)
file(GLOB_RECURSE art_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/*)
set(picture_files)
foreach(height IN LISTS SALON_PICTURE_HEIGHTS)
    list(APPEND picture_files ${SALON_WEB_PAGE_DIR}/pictures/${height}.json
         ${SALON_WEB_PAGE_DIR}/pictures/${height}.pack)
endforeach()
add_custom_command(OUTPUT ${picture_files}
    COMMAND ${SALON_PREPARE_ART} ${SALON_WEB_PAGE_DIR}/pictures ${SALON_PICTURE_HEIGHTS}
    DEPENDS ${SALON_PREPARE_ART} ${art_files}
    COMMENT "The page's pictures, drawn ahead"
    VERBATIM)
list(JOIN SALON_PICTURE_HEIGHTS "," heights)
target_compile_definitions(makeup-salon PRIVATE "SALON_PICTURE_HEIGHTS={${heights}}")

# The icons of the manifest, from the same picture as the desktop's.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_svg ${PROJECT_SOURCE_DIR}/assets/art/app-icon.svg)
set(page_files ${picture_files})
foreach(size IN ITEMS 192 512)
    set(png ${SALON_WEB_PAGE_DIR}/icons/icon-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${SALON_WEB_PAGE_DIR}/icons
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${icon_svg}
        DEPENDS ${icon_svg}
        COMMENT "Page icon ${size}x${size}")
    list(APPEND page_files ${png})
endforeach()
# The maskable icon: the picture smaller on a full square of the page's
# colour, so a launcher's circle or rounded mask cuts only the colour.
set(maskable ${SALON_WEB_PAGE_DIR}/icons/icon-maskable-512.png)
add_custom_command(OUTPUT ${maskable}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SALON_WEB_PAGE_DIR}/icons
    COMMAND ${RSVG_CONVERT} --width=368 --height=368 --page-width=512 --page-height=512
            --left=72 --top=72 "--background-color=#f06292" --output=${maskable} ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Page icon, maskable"
    VERBATIM)
list(APPEND page_files ${maskable})
# The video clips beside the page, where the video element finds them.
file(GLOB clips CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/video/*.webm)
foreach(clip IN LISTS clips)
    get_filename_component(name ${clip} NAME)
    add_custom_command(OUTPUT ${SALON_WEB_PAGE_DIR}/video/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${SALON_WEB_PAGE_DIR}/video
        COMMAND ${CMAKE_COMMAND} -E copy ${clip} ${SALON_WEB_PAGE_DIR}/video/${name}
        DEPENDS ${clip})
    list(APPEND page_files ${SALON_WEB_PAGE_DIR}/video/${name})
endforeach()
# The licences of everything in the page: the game's own, each library
# linked into the program (the copyright files of the Debian source packages
# web.sh built them from, and of the header-only ones and emscripten's
# runtime), and the fonts'.
file(GLOB built_library_copyrights CONFIGURE_DEPENDS ${SALON_WEB_PREFIX}/share/doc/*/copyright)
set(licence_parts
    "the game@${PROJECT_SOURCE_DIR}/packaging/copyright"
    "emscripten's runtime, its C and C++ libraries@/usr/share/doc/emscripten/copyright"
    "toml++@/usr/share/doc/libtomlplusplus-dev/copyright"
    "JSON for Modern C++@/usr/share/doc/nlohmann-json3-dev/copyright")
set(licence_files ${PROJECT_SOURCE_DIR}/packaging/copyright /usr/share/doc/emscripten/copyright
    /usr/share/doc/libtomlplusplus-dev/copyright /usr/share/doc/nlohmann-json3-dev/copyright)
foreach(copyright IN LISTS built_library_copyrights)
    get_filename_component(folder ${copyright} DIRECTORY)
    get_filename_component(name ${folder} NAME)
    list(APPEND licence_parts "${name}@${copyright}")
    list(APPEND licence_files ${copyright})
endforeach()
list(APPEND licence_parts "the DejaVu fonts@/usr/share/doc/fonts-dejavu-core/copyright")
list(APPEND licence_files /usr/share/doc/fonts-dejavu-core/copyright)
list(JOIN licence_parts "|" licence_list)
add_custom_command(OUTPUT ${SALON_WEB_PAGE_DIR}/licenses.txt
    COMMAND ${CMAKE_COMMAND} "-DPARTS=${licence_list}" -DOUT=${SALON_WEB_PAGE_DIR}/licenses.txt
            -P ${page_sources}/Licences.cmake
    DEPENDS ${licence_files} ${page_sources}/Licences.cmake
    COMMENT "The page's licences"
    VERBATIM)
list(APPEND page_files ${SALON_WEB_PAGE_DIR}/licenses.txt)
foreach(name IN ITEMS index.html manifest.webmanifest)
    add_custom_command(OUTPUT ${SALON_WEB_PAGE_DIR}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy ${page_sources}/${name} ${SALON_WEB_PAGE_DIR}/${name}
        DEPENDS ${page_sources}/${name})
    list(APPEND page_files ${SALON_WEB_PAGE_DIR}/${name})
endforeach()

# The service worker lists every file of the page, under a name that changes
# with their contents: written after everything else, at every build.
add_custom_target(salon_page ALL
    COMMAND ${CMAKE_COMMAND} -DPAGE=${SALON_WEB_PAGE_DIR}
            -DTEMPLATE=${page_sources}/service-worker.js.in
            -P ${page_sources}/ServiceWorker.cmake
    DEPENDS makeup-salon ${page_files} ${page_sources}/service-worker.js.in
    COMMENT "Service worker")

# The page made again from this build's objects into another folder
# (cmake -DOUT=<folder> -P page-again.cmake): the data packed and the program
# linked anew, the other files copied, the service worker written. The web
# tests check with it that the same sources give the same page, and so the
# same offline cache.
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/page-again.cmake CONTENT "\
if(NOT OUT)
    message(FATAL_ERROR \"page-again.cmake: -DOUT=<folder> names where the page goes\")
endif()
set(ENV{EM_CONFIG} \"$ENV{EM_CONFIG}\")
set(ENV{NODE_PATH} \"$ENV{NODE_PATH}\")
file(MAKE_DIRECTORY \${OUT})
file(COPY ${SALON_WEB_PAGE_DIR}/ DESTINATION \${OUT}
     PATTERN makeup-salon.* EXCLUDE PATTERN service-worker.js EXCLUDE)
execute_process(COMMAND ${CMAKE_COMMAND} -DFILE_PACKAGER=${SALON_FILE_PACKAGER} -DPAGE=\${OUT}
                        -DJS=\${OUT}/page-data.js \"-DITEMS=${data_items_arg}\"
                        -P ${page_sources}/PageData.cmake
                COMMAND_ERROR_IS_FATAL ANY)
file(READ ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/makeup-salon.dir/link.txt link)
string(STRIP \"\${link}\" link)
string(REPLACE \"${data_loader}\" \"\${OUT}/page-data.js\" link \"\${link}\")
string(REPLACE \"${SALON_WEB_PAGE_DIR}/makeup-salon.js\" \"\${OUT}/makeup-salon.js\" link \"\${link}\")
execute_process(COMMAND sh -c \"\${link}\" WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE \${OUT}/page-data.js)
execute_process(COMMAND ${CMAKE_COMMAND} -DPAGE=\${OUT}
                        -DTEMPLATE=${page_sources}/service-worker.js.in
                        -P ${page_sources}/ServiceWorker.cmake
                COMMAND_ERROR_IS_FATAL ANY)
")
