# Windows resources of the program: its icon, made from the same drawing as the Linux icon,
# and its version. The .ico holds the sizes Explorer, the taskbar and the Start menu ask for.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

set(KELVORA_SIMGESI ${PROJECT_BINARY_DIR}/paket/kelvora.ico)
set(simge_boyutlari 16 24 32 48 64 256)
set(simge_pngleri "")
set(simge_komutlari "")
foreach(boyut IN LISTS simge_boyutlari)
    set(png ${PROJECT_BINARY_DIR}/paket/kelvora-${boyut}.png)
    list(APPEND simge_pngleri ${png})
    list(APPEND simge_komutlari COMMAND ${RSVG_CONVERT} -w ${boyut} -h ${boyut} -o ${png}
         ${PROJECT_SOURCE_DIR}/paket/kelvora.svg)
endforeach()
add_custom_command(OUTPUT ${KELVORA_SIMGESI}
                   ${simge_komutlari}
                   COMMAND ${ICOTOOL} -c -o ${KELVORA_SIMGESI} ${simge_pngleri}
                   DEPENDS ${PROJECT_SOURCE_DIR}/paket/kelvora.svg
                   VERBATIM)
configure_file(${PROJECT_SOURCE_DIR}/paket/windows/kelvora.rc.in ${PROJECT_BINARY_DIR}/paket/kelvora.rc @ONLY)
set_source_files_properties(${PROJECT_BINARY_DIR}/paket/kelvora.rc PROPERTIES OBJECT_DEPENDS ${KELVORA_SIMGESI})
target_sources(kelvora PRIVATE ${PROJECT_BINARY_DIR}/paket/kelvora.rc)
# The same .ico is the windows' icon (read by the qico image plug-in).
set_source_files_properties(${KELVORA_SIMGESI} PROPERTIES QT_RESOURCE_ALIAS kelvora.ico GENERATED TRUE)
qt_add_resources(arayuz program_simgesi_ico PREFIX / FILES ${KELVORA_SIMGESI})
