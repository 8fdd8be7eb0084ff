# CPack makes yubikao_1.00_<arch>.deb from the install rules (scripts/package runs it).
set(CPACK_PACKAGE_NAME yubikao)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ユビカオ maintainers")
set(CPACK_PACKAGE_CONTACT "Yubikao maintainers <maintainers@users.noreply.c-seed-6f17895a.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Japanese pointing game (あっちむいてホイ) against the computer")
set(CPACK_PACKAGE_DESCRIPTION [=[
ユビカオ is a small desktop game with a Japanese interface: one player against
the computer, in rounds of the traditional pointing game. Each side gets a
digit; the bigger digit points a hand, the smaller turns a face, and at the
call 「ホイ!」 the pictures show both directions. The game keeps no score.

コンピューターを相手に遊ぶ「あっちむいてホイ」のゲームです。「勝負！」を押すと
数字が出て、大きい数字の側が指をさし、小さい数字の側が顔を向けます。]=])
set(CPACK_PACKAGE_INSTALL_DIRECTORY yubikao)
set(CPACK_STRIP_FILES ON)

if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: the shared libraries the program links (dpkg-shlibdeps, from dpkg-dev), and the
# Japanese faces the window's captions are drawn in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
