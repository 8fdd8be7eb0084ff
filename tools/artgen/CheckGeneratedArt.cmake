cmake_minimum_required(VERSION 3.25)

# Runs artgen into GENERATED_DIR and compares every file it writes with the committed copy under
# COMMITTED_DIR: BMP, ICO and XPM files byte for byte, since artgen alone writes them; PNG files by their
# decoded pixels (SAME_PIXELS), since their bytes depend on the zlib that compressed them. Also
# catches committed outputs that artgen no longer makes.

file(REMOVE_RECURSE ${GENERATED_DIR})
execute_process(COMMAND ${ARTGEN} ${ART_DIR} ${GENERATED_DIR} RESULT_VARIABLE artgen_result)
if(NOT artgen_result EQUAL 0)
    message(FATAL_ERROR "artgen failed on the maps in ${ART_DIR}")
endif()

file(GLOB_RECURSE generated_files RELATIVE ${GENERATED_DIR} ${GENERATED_DIR}/*)
# Only the kinds of file artgen writes: other files may live beside them.
file(GLOB_RECURSE committed_files RELATIVE ${COMMITTED_DIR}
    ${COMMITTED_DIR}/pictures/*.bmp ${COMMITTED_DIR}/icon/*.ico ${COMMITTED_DIR}/icon/*.png
    ${COMMITTED_DIR}/icon/*.xpm)

set(problems "")
foreach(file IN LISTS generated_files)
    if(NOT EXISTS ${COMMITTED_DIR}/${file})
        string(APPEND problems "\n  ${COMMITTED_DIR}/${file}: missing (artgen makes it)")
        continue()
    endif()
    if(file MATCHES "\\.png$")
        execute_process(COMMAND ${SAME_PIXELS} ${GENERATED_DIR}/${file} ${COMMITTED_DIR}/${file}
            RESULT_VARIABLE differ ERROR_VARIABLE difference ERROR_STRIP_TRAILING_WHITESPACE)
        if(NOT differ EQUAL 0)
            string(APPEND problems
                "\n  ${COMMITTED_DIR}/${file}: not the pixels artgen makes: ${difference}")
        endif()
    else()
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
            ${GENERATED_DIR}/${file} ${COMMITTED_DIR}/${file}
            RESULT_VARIABLE differ)
        if(NOT differ EQUAL 0)
            string(APPEND problems "\n  ${COMMITTED_DIR}/${file}: differs from what artgen makes")
        endif()
    endif()
endforeach()
foreach(file IN LISTS committed_files)
    if(NOT file IN_LIST generated_files)
        string(APPEND problems "\n  ${COMMITTED_DIR}/${file}: committed but artgen does not make it")
    endif()
endforeach()

if(problems)
    message(FATAL_ERROR "The committed pictures are out of date; run the 'art' target:${problems}")
endif()
list(LENGTH generated_files count)
message(STATUS "All ${count} generated files match the committed ones")
