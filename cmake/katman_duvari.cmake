# cmake -DKOK=<source tree> -DQT_AYARLARI=<file> -P katman_duvari.cmake
#
# Reads every #include of the layers and of their tests and fails when one crosses the layer
# wall: a header of a higher layer, a Qt module the layer may not use, a third-party header
# outside the layer that owns its library, a test header in program code, or a quoted header
# that belongs to no layer. QT_AYARLARI (written by tests/CMakeLists.txt) sets
# QT_MODUL_KLASORLERI, a list of "Module=include folder" taken from the Qt6:: targets; a bare
# Qt header such as <QWidget> belongs to the module whose folder holds it.

cmake_minimum_required(VERSION 3.25)

if(NOT KOK OR NOT QT_AYARLARI)
    message(FATAL_ERROR "KOK ve QT_AYARLARI verilmeli")
endif()
include(${QT_AYARLARI})
foreach(kayit IN LISTS QT_MODUL_KLASORLERI)
    # Without its folder a module's headers would pass unseen.
    string(REGEX REPLACE "^[^=]*=" "" klasor "${kayit}")
    if(NOT klasor OR NOT IS_DIRECTORY "${klasor}")
        message(FATAL_ERROR "Qt başlık klasörü bulunamadı: ${kayit}")
    endif()
endforeach()

# Where each file lives; the longest matching prefix wins. A test sits at its layer's level.
# Benchmarks are not a layer: bench/CMakeLists.txt links them with the core alone.
set(YERLER
    cekirdek/=cekirdek
    veri/=veri
    veri/hizmet/=hizmet
    evrak/=evrak
    arayuz/=arayuz
    main.cpp=program
    tests/cekirdek/=cekirdek_testi
    tests/veri/=veri_testi
    tests/veri/hizmet/=hizmet_testi
    tests/evrak/=evrak_testi
    tests/arayuz/=arayuz_testi
    # The console test main serves every layer; the widget one and the program's start-up in a
    # test process only the GUI tests.
    tests/destek/=cekirdek_testi
    tests/destek/ana_pencere.cpp=arayuz_testi
    tests/destek/acilis_ana.cpp=arayuz_testi
    # The generated schools of the measurements serve the document tests as well.
    bench/okul_uretici.h=cekirdek_testi
    bench/okul_kaydi.h=hizmet_testi)

# Lowest first: a file may include its own layer and the ones before it.
set(SIRA cekirdek veri hizmet evrak arayuz program)

# Qt modules each layer may include; a layer's tests may use the same ones.
set(QT_cekirdek Core)
set(QT_veri Core Network)
set(QT_hizmet Core)
set(QT_evrak Core)
set(QT_arayuz Core Gui Widgets Svg)
set(QT_program Core Gui Widgets)
set(QT_EK_arayuz_testi Test)

# Third-party headers and the layer that links their library; a library that a second layer
# links privately too gets a second entry for each of its headers.
set(UCUNCU_TARAF sqlite3.h=veri sqlite3ext.h=veri zip.h=veri zipconf.h=veri zip.h=evrak zipconf.h=evrak)

# yer_bul(<path relative to KOK> <out var>): "<layer>" or "<layer>_testi", or empty.
function(yer_bul yol cikti)
    set(en_uzun 0)
    set(bulunan "")
    foreach(kayit IN LISTS YERLER)
        string(FIND "${kayit}" "=" esit)
        string(SUBSTRING "${kayit}" 0 ${esit} onek)
        math(EXPR deger_basi "${esit} + 1")
        string(SUBSTRING "${kayit}" ${deger_basi} -1 yer)
        string(LENGTH "${onek}" uzunluk)
        string(FIND "${yol}" "${onek}" konum)
        if(konum EQUAL 0 AND uzunluk GREATER en_uzun)
            if(onek MATCHES "/$" OR yol STREQUAL onek)
                set(en_uzun ${uzunluk})
                set(bulunan ${yer})
            endif()
        endif()
    endforeach()
    set(${cikti} "${bulunan}" PARENT_SCOPE)
endfunction()

# katman_bul(<place> <out var>): the layer of a place, without "_testi".
function(katman_bul yer cikti)
    string(REGEX REPLACE "_testi$" "" katman "${yer}")
    set(${cikti} "${katman}" PARENT_SCOPE)
endfunction()

# qt_modulu(<angle include> <out var>): the Qt module of the header ("Gui"), or empty.
function(qt_modulu baslik cikti)
    set(modul "")
    if(baslik MATCHES "^Qt([A-Za-z]+)/")
        set(modul ${CMAKE_MATCH_1})
    elseif(NOT baslik MATCHES "/")
        foreach(kayit IN LISTS QT_MODUL_KLASORLERI)
            string(REGEX MATCH "^([^=]+)=(.*)$" _ "${kayit}")
            if(EXISTS "${CMAKE_MATCH_2}/${baslik}" AND NOT IS_DIRECTORY "${CMAKE_MATCH_2}/${baslik}")
                set(modul ${CMAKE_MATCH_1})
                break()
            endif()
        endforeach()
        if(NOT modul)
            # A module the project never loads (QtSql, QtXml, ...): its folder is a sibling of QtCore's.
            list(GET QT_MODUL_KLASORLERI 0 ilk)
            string(REGEX REPLACE "^[^=]+=" "" ilk "${ilk}")
            get_filename_component(qt_kok "${ilk}" DIRECTORY)
            file(GLOB adaylar "${qt_kok}/Qt*/${baslik}")
            if(adaylar)
                list(GET adaylar 0 aday)
                get_filename_component(klasor "${aday}" DIRECTORY)
                get_filename_component(klasor "${klasor}" NAME)
                string(REGEX REPLACE "^Qt" "" modul "${klasor}")
            endif()
        endif()
    endif()
    set(${cikti} "${modul}" PARENT_SCOPE)
endfunction()

# Every violation is kept as one line "file: include içerilemez: reason".
function(ihlal dosya baslik neden)
    set_property(GLOBAL APPEND PROPERTY KATMAN_IHLALLERI "${dosya}: ${baslik} içerilemez: ${neden}")
endfunction()

# The quoted header `baslik` of `dosya` (at place `yer`, in layer `katman`).
function(tirnakli_denetle dosya yer katman baslik)
    # Like the compiler: the including file's folder first, then the source root.
    get_filename_component(klasor "${dosya}" DIRECTORY)
    set(hedef_yol "${baslik}")
    if(EXISTS "${KOK}/${klasor}/${baslik}")
        file(REAL_PATH "${KOK}/${klasor}/${baslik}" tam)
        file(REAL_PATH "${KOK}" kok_tam)
        file(RELATIVE_PATH hedef_yol "${kok_tam}" "${tam}")
    endif()
    yer_bul("${hedef_yol}" hedef_yer)
    if(NOT hedef_yer)
        ihlal("${dosya}" "\"${baslik}\"" "hiçbir katmanın başlığı değil")
        return()
    endif()
    if(hedef_yer MATCHES "_testi$" AND NOT yer MATCHES "_testi$")
        ihlal("${dosya}" "\"${baslik}\"" "program kodu test başlığı içeremez")
    endif()
    katman_bul("${hedef_yer}" hedef_katman)
    list(FIND SIRA ${katman} alt)
    list(FIND SIRA ${hedef_katman} ust)
    if(ust GREATER alt)
        ihlal("${dosya}" "\"${baslik}\"" "${hedef_katman} katmanı ${katman} katmanının üstünde")
    endif()
endfunction()

# The angle-bracket header `baslik` of `dosya`: third-party library or Qt module.
function(acili_denetle dosya yer katman baslik)
    set(sahipler "")
    foreach(kayit IN LISTS UCUNCU_TARAF)
        string(REPLACE "=" ";" parcalar "${kayit}")
        list(GET parcalar 0 kutuphane_basligi)
        if(baslik STREQUAL kutuphane_basligi)
            list(GET parcalar 1 sahip)
            list(APPEND sahipler ${sahip})
        endif()
    endforeach()
    if(sahipler)
        if(NOT katman IN_LIST sahipler)
            list(JOIN sahipler ", " sahip_metni)
            list(LENGTH sahipler sahip_sayisi)
            set(ek "ına")
            if(sahip_sayisi GREATER 1)
                set(ek "larına")
            endif()
            ihlal("${dosya}" "<${baslik}>" "kütüphanesi yalnız ${sahip_metni} katman${ek} bağlı")
        endif()
        return()
    endif()
    qt_modulu("${baslik}" modul)
    set(izinli ${QT_${katman}} ${QT_EK_${yer}})
    if(modul AND NOT modul IN_LIST izinli)
        list(TRANSFORM izinli PREPEND Qt)
        list(JOIN izinli ", " izinli_metin)
        if(yer MATCHES "_testi$")
            set(kim "${katman} testlerine")
        else()
            set(kim "${katman} katmanına")
        endif()
        ihlal("${dosya}" "<${baslik}>" "Qt${modul} ${kim} kapalı (açık olanlar: ${izinli_metin})")
    endif()
endfunction()

# The files to read: every folder and file named in YERLER.
set(dosyalar "")
foreach(kayit IN LISTS YERLER)
    string(REGEX REPLACE "=.*$" "" onek "${kayit}")
    if(onek MATCHES "/$")
        file(GLOB_RECURSE bulunan RELATIVE "${KOK}" "${KOK}/${onek}*.h" "${KOK}/${onek}*.cpp")
        list(APPEND dosyalar ${bulunan})
    elseif(EXISTS "${KOK}/${onek}")
        list(APPEND dosyalar "${onek}")
    endif()
endforeach()
list(REMOVE_DUPLICATES dosyalar)
list(SORT dosyalar)

foreach(dosya IN LISTS dosyalar)
    yer_bul("${dosya}" yer)
    katman_bul("${yer}" katman)
    file(STRINGS "${KOK}/${dosya}" satirlar ENCODING UTF-8 REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(satir IN LISTS satirlar)
        if(satir MATCHES "include[ \t]*\"([^\"]+)\"")
            tirnakli_denetle("${dosya}" "${yer}" "${katman}" "${CMAKE_MATCH_1}")
        elseif(satir MATCHES "include[ \t]*<([^>]+)>")
            acili_denetle("${dosya}" "${yer}" "${katman}" "${CMAKE_MATCH_1}")
        endif()
    endforeach()
endforeach()

get_property(ihlaller GLOBAL PROPERTY KATMAN_IHLALLERI)
list(LENGTH ihlaller sayi)
list(LENGTH dosyalar dosya_sayisi)
if(sayi GREATER 0)
    foreach(satir IN LISTS ihlaller)
        message("${satir}")
    endforeach()
    message(FATAL_ERROR "Katman duvarı: ${dosya_sayisi} dosyada ${sayi} yanlış içerme")
endif()
message(STATUS "Katman duvarı: ${dosya_sayisi} dosya, yanlış içerme yok")
