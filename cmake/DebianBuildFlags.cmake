# The compile and link flags Debian builds its packages with (dpkg-buildflags,
# every hardening feature on: PIE, stack protector, fortify, read-only
# relocations, immediate binding), given to every target of the build. The
# source folder is mapped to "." in the debug information and in __FILE__,
# so two builds from different folders make the same files.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
function(salon_debian_flags out kind)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${flags}" PARENT_SCOPE)
endfunction()
salon_debian_flags(debian_cppflags CPPFLAGS)
salon_debian_flags(debian_cflags CFLAGS)
salon_debian_flags(debian_cxxflags CXXFLAGS)
salon_debian_flags(debian_ldflags LDFLAGS)
# Stack clash protection, which Debian's later dpkg adds by default and this
# one does not yet. (Control-flow protection would be the other, but Debian
# 12's C start files carry no control-flow marks, so no program linked here
# gets them.)
include(CheckCXXCompilerFlag)
foreach(flag IN ITEMS -fstack-clash-protection)
    string(MAKE_C_IDENTIFIER "SALON_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known} AND NOT debian_cxxflags MATCHES "${flag}")
        string(APPEND debian_cflags " ${flag}")
        string(APPEND debian_cxxflags " ${flag}")
    endif()
endforeach()
string(APPEND CMAKE_C_FLAGS " ${debian_cppflags} ${debian_cflags}")
string(APPEND CMAKE_CXX_FLAGS " ${debian_cppflags} ${debian_cxxflags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_ldflags}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${debian_ldflags}")
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The package's time stamps are the last commit's (packaging/CPackProjectConfig.cmake.in).
find_package(Git REQUIRED)
