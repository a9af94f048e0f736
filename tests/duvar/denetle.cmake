# cmake -DDUVAR=<katman_duvari.cmake> -DORNEK=<this folder> -DQT_AYARLARI=<file> -P denetle.cmake
#
# Runs the layer wall over the sample tree beside this script: it must fail and name exactly
# the wrong includes listed in beklenen.txt, no fewer (a hole in the wall) and no more (a
# right include refused).

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DKOK=${ORNEK} -DQT_AYARLARI=${QT_AYARLARI} -P ${DUVAR}
                RESULT_VARIABLE sonuc OUTPUT_VARIABLE cikti ERROR_VARIABLE hatalar)
if(sonuc EQUAL 0)
    message(FATAL_ERROR "Yanlış içermeler geçti:\n${cikti}")
endif()

string(REPLACE "\n" ";" bulunan "${hatalar}")
list(FILTER bulunan INCLUDE REGEX " içerilemez: ")
file(STRINGS ${ORNEK}/beklenen.txt beklenen ENCODING UTF-8)

set(fark "")
foreach(satir IN LISTS beklenen)
    if(NOT satir IN_LIST bulunan)
        string(APPEND fark "bulunmadı: ${satir}\n")
    endif()
endforeach()
foreach(satir IN LISTS bulunan)
    if(NOT satir IN_LIST beklenen)
        string(APPEND fark "beklenmedi: ${satir}\n")
    endif()
endforeach()
if(fark)
    message(FATAL_ERROR "Katman duvarı örnekleri tutmadı:\n${fark}")
endif()
list(LENGTH beklenen sayi)
message(STATUS "Katman duvarı örneklerdeki ${sayi} yanlış içermeyi buldu")
