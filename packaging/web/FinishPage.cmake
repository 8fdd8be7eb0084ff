# The last step of laying out the page, once its files are installed (cmake --install runs it,
# from PageFolder.cmake): the service worker, written with the release and the checksum of each
# file the page loads, and each large file beside it compressed with brotli and gzip, as static
# web servers send them to browsers that take them. Both compressors are Debian's, and both write
# no name or time: the same files make the same bytes.
#
# Given: YUBIKAO_PAGE (the page's folder), YUBIKAO_RELEASE, YUBIKAO_PAGE_FILES (the files the page
# loads, relative to the folder), YUBIKAO_SERVICE_WORKER (its source), BROTLI and GZIP.

set(checksums "")
foreach(name IN LISTS YUBIKAO_PAGE_FILES)
    file(SHA256 "${YUBIKAO_PAGE}/${name}" checksum)
    string(APPEND checksums "    \"${name}\": \"${checksum}\",\n")
endforeach()
string(REGEX REPLACE ",\n$" "\n" checksums "${checksums}")
set(files "{\n${checksums}}")
string(SHA256 digest "${YUBIKAO_RELEASE}\n${files}")
string(SUBSTRING "${digest}" 0 16 digest)

file(READ "${YUBIKAO_SERVICE_WORKER}" worker)
string(REPLACE "@RELEASE@" "${YUBIKAO_RELEASE}" worker "${worker}")
string(REPLACE "@FILES@" "${files}" worker "${worker}")
string(REPLACE "@DIGEST@" "${digest}" worker "${worker}")
file(WRITE "${YUBIKAO_PAGE}/service-worker.js" "${worker}")
message(STATUS "Written: ${YUBIKAO_PAGE}/service-worker.js (release ${YUBIKAO_RELEASE}-${digest})")

# A file of less than a kilobyte gains next to nothing, and pictures are compressed already.
foreach(name IN LISTS YUBIKAO_PAGE_FILES ITEMS service-worker.js)
    set(file "${YUBIKAO_PAGE}/${name}")
    file(SIZE "${file}" size)
    if(size LESS 1024 OR name MATCHES "\\.png$")
        continue()
    endif()
    file(REMOVE "${file}.br" "${file}.gz")
    execute_process(COMMAND "${BROTLI}" --quality=11 --output=${file}.br ${file}
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${GZIP}" -9 --no-name --stdout ${file} OUTPUT_FILE "${file}.gz"
        COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS "Compressed: ${file}.br, ${file}.gz")
endforeach()
