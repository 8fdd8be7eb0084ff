# The folder that the web page's zip holds, as `cmake --install` lays it out (scripts/package-web
# makes it the top): the page, its script, Qt's loader, the program's script and WebAssembly, the
# Japanese faces cut down to the game's characters, the read-me and every licence.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The IPA faces the desktop draws with, from Debian's packages fonts-ipafont-gothic and
# fonts-ipafont-mincho, and their licence as Debian records it.
find_file(YUBIKAO_IPA_GOTHIC ipagp.ttf PATHS /usr/share/fonts/opentype/ipafont-gothic
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(YUBIKAO_IPA_MINCHO ipam.ttf PATHS /usr/share/fonts/opentype/ipafont-mincho
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(YUBIKAO_IPA_COPYRIGHT copyright PATHS /usr/share/doc/fonts-ipafont-gothic
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# The faces hold every character of the game's sources, so they are cut again when one changes.
set(faces_folder ${CMAKE_CURRENT_BINARY_DIR}/fonts)
set(faces
    ${faces_folder}/yubikao-pgothic.ttf ${faces_folder}/yubikao-mincho.ttf
    ${faces_folder}/characters.txt ${faces_folder}/LICENSE.txt ${faces_folder}/README.txt)
file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT ${faces}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/cut_faces.py
        ${PROJECT_SOURCE_DIR}/src ${faces_folder}
        ${YUBIKAO_IPA_GOTHIC} ${YUBIKAO_IPA_MINCHO} ${YUBIKAO_IPA_COPYRIGHT}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/cut_faces.py ${game_sources}
    COMMENT "Cutting the Japanese faces down to the game's characters"
    VERBATIM)
add_custom_target(web_faces ALL DEPENDS ${faces})

set(page_folder ${CMAKE_INSTALL_BINDIR})
# "fonts", not "./fonts", when the page is the install's top (CMake warns of the second).
foreach(sub fonts licenses)
    set(${sub}_folder ${page_folder}/${sub})
    cmake_path(NORMAL_PATH ${sub}_folder)
endforeach()
# What the page loads, which the service worker keeps for a visit without the network; the
# program's script, yubikao.js, comes with the program itself.
set(page_loads
    ${CMAKE_CURRENT_LIST_DIR}/index.html
    ${CMAKE_CURRENT_LIST_DIR}/page.js
    ${CMAKE_CURRENT_LIST_DIR}/faces.json
    ${CMAKE_CURRENT_LIST_DIR}/manifest.json
    ${PROJECT_SOURCE_DIR}/assets/icon/yubikao-32.png
    ${PROJECT_SOURCE_DIR}/assets/icon/yubikao-192.png
    ${PROJECT_SOURCE_DIR}/assets/icon/yubikao-512.png
    $<TARGET_FILE_DIR:yubikao>/yubikao.wasm
    $<TARGET_FILE_DIR:yubikao>/qtloader.js)
set(faces_loaded ${faces_folder}/yubikao-pgothic.ttf ${faces_folder}/yubikao-mincho.ttf)
install(FILES ${page_loads} ${CMAKE_CURRENT_LIST_DIR}/README.txt DESTINATION ${page_folder})
install(FILES ${faces} DESTINATION ${fonts_folder})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${page_folder} RENAME LICENSE.txt)
# Qt for WebAssembly keeps its licences and the record of its source and switches beside itself.
install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION ${licenses_folder})

# Then the service worker, which keeps the files the page loads for a visit without the network,
# and every large file compressed beside itself (FinishPage.cmake).
find_program(YUBIKAO_BROTLI brotli REQUIRED)
find_program(YUBIKAO_GZIP gzip REQUIRED)
set(page_files yubikao.js)
foreach(path IN LISTS page_loads faces_loaded)
    cmake_path(GET path FILENAME name)
    if(path IN_LIST faces_loaded)
        set(name fonts/${name})
    endif()
    list(APPEND page_files ${name})
endforeach()
install(CODE "
    set(YUBIKAO_PAGE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${page_folder}\")
    set(YUBIKAO_RELEASE \"${PROJECT_VERSION}\")
    set(YUBIKAO_PAGE_FILES \"${page_files}\")
    set(YUBIKAO_SERVICE_WORKER \"${CMAKE_CURRENT_LIST_DIR}/service-worker.js\")
    set(BROTLI \"${YUBIKAO_BROTLI}\")
    set(GZIP \"${YUBIKAO_GZIP}\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/FinishPage.cmake\")")
