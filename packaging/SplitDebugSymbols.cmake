# Splits a program's debug symbols off as Debian keeps them: the symbols in
# DEBUG_TREE/.build-id/NN/REST.debug (named by the program's build id), and
# the program, stripped of them and of the compiler's notes, in STRIPPED,
# pointing to its symbols file.
#   cmake -DPROGRAM=... -DSTRIPPED=... -DDEBUG_TREE=... -DOBJCOPY=... -DREADELF=... -P
execute_process(COMMAND ${READELF} -n ${PROGRAM} OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${PROGRAM} has no build id")
endif()
set(debug_file ${DEBUG_TREE}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
# Only this build's symbols: an earlier build's file would be packed too.
file(REMOVE_RECURSE ${DEBUG_TREE})
get_filename_component(debug_dir ${debug_file} DIRECTORY)
get_filename_component(stripped_dir ${STRIPPED} DIRECTORY)
file(MAKE_DIRECTORY ${debug_dir} ${stripped_dir})
execute_process(COMMAND ${OBJCOPY} --only-keep-debug --compress-debug-sections ${PROGRAM}
                        ${debug_file}
                COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD ${debug_file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND ${OBJCOPY} --strip-unneeded --remove-section=.comment
                        --remove-section=.note --add-gnu-debuglink=${debug_file}
                        ${PROGRAM} ${STRIPPED}
                COMMAND_ERROR_IS_FATAL ANY)
