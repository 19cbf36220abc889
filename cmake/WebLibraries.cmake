# The outside libraries of the browser build, under the target names the
# desktop build's find modules give them, so src/ links them the same way.
set(SALON_WEB_PREFIX "" CACHE PATH
    "The libraries built for the web by scripts/web.sh (its prefix folder)")
if(NOT IS_DIRECTORY "${SALON_WEB_PREFIX}/lib")
    message(FATAL_ERROR "No libraries for the web in '${SALON_WEB_PREFIX}': build with scripts/web.sh")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${SALON_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${SALON_WEB_PREFIX})

find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(PNG REQUIRED)

# Static libraries only: the static targets stand in for the usual names.
foreach(name IN ITEMS SDL2 SDL2_ttf)
    if(NOT TARGET ${name}::${name})
        add_library(${name}::${name} INTERFACE IMPORTED)
        target_link_libraries(${name}::${name} INTERFACE ${name}::${name}-static)
    endif()
endforeach()

# libvorbisfile decodes the game's Ogg sounds, as on the desktop.
find_library(VORBISFILE_LIBRARY vorbisfile REQUIRED)
find_library(VORBIS_LIBRARY vorbis REQUIRED)
find_library(OGG_LIBRARY ogg REQUIRED)
add_library(salon_vorbisfile INTERFACE)
target_include_directories(salon_vorbisfile INTERFACE ${SALON_WEB_PREFIX}/include)
target_link_libraries(salon_vorbisfile INTERFACE ${VORBISFILE_LIBRARY} ${VORBIS_LIBRARY}
                                                 ${OGG_LIBRARY})

# The header-only libraries, used the same way as on the desktop.
add_library(PkgConfig::TOMLPP INTERFACE IMPORTED)
target_include_directories(PkgConfig::TOMLPP INTERFACE ${SALON_WEB_PREFIX}/include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${SALON_WEB_PREFIX}/include)

# C++ exceptions are caught in the page as on the desktop (the standard
# library's file functions and the settings parser throw).
target_compile_options(salon_options INTERFACE -fexceptions)
target_link_options(salon_options INTERFACE -fexceptions)

# <coroutine> and the floating-point <charconv> for the browser's standard
# library (see the headers). Its compiler takes the experimental coroutine
# types with a warning that they are on their way out.
target_include_directories(salon_options INTERFACE ${PROJECT_SOURCE_DIR}/src/platform/core/compat)
target_compile_options(salon_options INTERFACE -Wno-deprecated-experimental-coroutine)
