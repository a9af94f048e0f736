# kelvora_katman(ad KLASORLER dir... BAGLANTILAR lib... [OZEL lib...])
# One static library per layer, built from every .cpp in the named folders.
# A layer links only the layers below it, so a wrong-way dependency fails to build.
# OZEL libraries serve this layer's own sources alone: its headers must not expose them, and
# no other layer may include their headers (the katman_duvari test checks).
function(kelvora_katman ad)
    cmake_parse_arguments(K "" "" "KLASORLER;BAGLANTILAR;OZEL" ${ARGN})
    set(kaynaklar "")
    foreach(klasor IN LISTS K_KLASORLER)
        file(GLOB bulunan CONFIGURE_DEPENDS ${klasor}/*.cpp ${klasor}/*.h)
        list(APPEND kaynaklar ${bulunan})
    endforeach()
    list(FILTER kaynaklar INCLUDE REGEX "\\.cpp$")
    if(kaynaklar)
        add_library(${ad} STATIC ${kaynaklar})
        target_link_libraries(${ad} PUBLIC ${K_BAGLANTILAR} kelvora_ayarlar PRIVATE ${K_OZEL})
    else()
        # A layer with no code yet still exists, so the layers above can link it.
        add_library(${ad} INTERFACE)
        target_link_libraries(${ad} INTERFACE ${K_BAGLANTILAR} kelvora_ayarlar)
    endif()
endfunction()
