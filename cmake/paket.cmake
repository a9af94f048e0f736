# Installation layout and the Debian package. The program and its migration scripts live
# together in lib/kelvora, because the program looks for them beside itself; bin/kelvora is a
# link to it. Desktop entry, icon and metainfo go where the desktop and the software centre
# look for them.
set(KELVORA_KLASORU lib/kelvora)

install(TARGETS kelvora RUNTIME DESTINATION ${KELVORA_KLASORU})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/veri/gocler DESTINATION ${KELVORA_KLASORU} FILES_MATCHING PATTERN "*.sql")
# Optional assets (logo.png) travel beside the program, where it looks for them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/varliklar DESTINATION ${KELVORA_KLASORU} OPTIONAL)
# The sample reports of the first try: beside the program on Windows, under share/ elsewhere.
if(WIN32)
    set(KELVORA_ORNEK_KLASORU ${KELVORA_KLASORU}/ornekler)
else()
    set(KELVORA_ORNEK_KLASORU share/kelvora/ornekler)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/ornekler/OOK01001R1.xlsx ${PROJECT_SOURCE_DIR}/ornekler/OOK12001R010.xlsx
              ${PROJECT_SOURCE_DIR}/ornekler/OOK12001R010.csv ${PROJECT_SOURCE_DIR}/ornekler/OKUBENI.txt
        DESTINATION ${KELVORA_ORNEK_KLASORU})
install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(CREATE_LINK ../${KELVORA_KLASORU}/kelvora \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/kelvora\" SYMBOLIC)")

install(FILES ${PROJECT_SOURCE_DIR}/paket/kelvora.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/paket/kelvora.svg DESTINATION share/icons/hicolor/scalable/apps)
configure_file(${PROJECT_SOURCE_DIR}/paket/io.github.kelvora.kelvora.metainfo.xml
               ${PROJECT_BINARY_DIR}/paket/io.github.kelvora.kelvora.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/paket/io.github.kelvora.kelvora.metainfo.xml DESTINATION share/metainfo)

# Debian wants the copyright file, a compressed changelog and a compressed manual page.
configure_file(${PROJECT_SOURCE_DIR}/paket/changelog.in ${PROJECT_BINARY_DIR}/paket/changelog.Debian @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/paket/kelvora.1 ${PROJECT_BINARY_DIR}/paket/kelvora.1 COPYONLY)
find_program(GZIP gzip REQUIRED)
set(sikistirilmis "")
foreach(belge changelog.Debian kelvora.1)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/paket/${belge}.gz
                       COMMAND ${GZIP} -9nkf ${PROJECT_BINARY_DIR}/paket/${belge}
                       DEPENDS ${PROJECT_BINARY_DIR}/paket/${belge})
    list(APPEND sikistirilmis ${PROJECT_BINARY_DIR}/paket/${belge}.gz)
endforeach()
add_custom_target(paket_belgeleri ALL DEPENDS ${sikistirilmis})
install(FILES ${PROJECT_SOURCE_DIR}/paket/copyright ${PROJECT_BINARY_DIR}/paket/changelog.Debian.gz
        DESTINATION share/doc/kelvora)
install(FILES ${PROJECT_BINARY_DIR}/paket/kelvora.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Kelvora geliştiricileri <kelvora@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sorumluluk sınavı planlama ve görevlendirme")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kelvora, ortaöğretim kurumlarında sorumluluk sınavlarını üç sınav döneminde\n"
    "planlar, komisyon ve gözcüleri görevlendirir, planları yönetmeliğe göre\n"
    "denetler ve resmî belgeleri hazırlar. Tüm veriler okulun bilgisayarında kalır.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first Debian revision of each release.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/kelvora/kelvora)
# Runtime libraries are found by dpkg-shlibdeps, never listed by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
