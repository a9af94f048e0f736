# cmake -DKOK=<source root> -DCLANG_FORMAT=<program> -P bicim_denetimi.cmake
# Fails when a source file of the program, its tests or its measurements differs from what
# .clang-format makes of it. The sample tree of the layer wall keeps its deliberate layout.
file(GLOB_RECURSE dosyalar RELATIVE "${KOK}"
     "${KOK}/cekirdek/*.cpp" "${KOK}/cekirdek/*.h" "${KOK}/veri/*.cpp" "${KOK}/veri/*.h"
     "${KOK}/evrak/*.cpp" "${KOK}/evrak/*.h" "${KOK}/arayuz/*.cpp" "${KOK}/arayuz/*.h"
     "${KOK}/tests/*.cpp" "${KOK}/tests/*.h" "${KOK}/bench/*.cpp" "${KOK}/bench/*.h" "${KOK}/main.cpp")
list(FILTER dosyalar EXCLUDE REGEX "^tests/duvar/")
list(SORT dosyalar)
set(hatali "")
foreach(dosya IN LISTS dosyalar)
    execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror "${dosya}"
                    WORKING_DIRECTORY "${KOK}" RESULT_VARIABLE sonuc OUTPUT_QUIET ERROR_QUIET)
    if(NOT sonuc EQUAL 0)
        list(APPEND hatali "${dosya}")
    endif()
endforeach()
if(hatali)
    list(JOIN hatali "\n  " liste)
    message(FATAL_ERROR "clang-format biçimine uymayan dosyalar (clang-format -i ile düzeltin):\n  ${liste}")
endif()
list(LENGTH dosyalar sayi)
message(STATUS "Biçim denetimi: ${sayi} dosya uygun")
