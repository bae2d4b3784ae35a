# What `make install` (cmake --install) puts where a Linux desktop finds it, below the
# install prefix (default /usr/local) and DESTDIR:
#   bin/velmora                                  the game
#   share/velmora/assets/                        its content, as the build made it (the
#                                                game finds it from its own executable:
#                                                engine/foundation/app/TContentFolder.h)
#   share/applications/<id>.desktop              the menu entry
#   share/icons/hicolor/256x256/apps/<id>.png    the icon, rendered from its SVG
#   share/icons/hicolor/scalable/apps/<id>.svg
#   share/metainfo/<id>.metainfo.xml             the software centre's description
# CMake lists every installed file in install_manifest.txt of the build folder (without
# DESTDIR); cmake/Uninstall.cmake (make uninstall, with the same DESTDIR) removes them.

set(VELMORA_APP_ID net.yolt.velmora)
set(VELMORA_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(velmora_icon_png ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.png)
add_custom_command(OUTPUT ${velmora_icon_png}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                   COMMAND ${RSVG_CONVERT} -w 256 -h 256 -o ${velmora_icon_png}
                           ${VELMORA_PACKAGING}/velmora.svg
                   DEPENDS ${VELMORA_PACKAGING}/velmora.svg
                   COMMENT "Rendering the desktop icon")
add_custom_target(velmora_icon ALL DEPENDS ${velmora_icon_png})
add_dependencies(velmora velmora_icon)

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)
install(FILES ${VELMORA_PACKAGING}/${VELMORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${velmora_icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${VELMORA_PACKAGING}/velmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VELMORA_APP_ID}.svg)
install(FILES ${VELMORA_PACKAGING}/${VELMORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# [DESTDIR=...] cmake --build <build> --target uninstall (make uninstall).
add_custom_target(uninstall
                  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
                          -DDATA=${CMAKE_INSTALL_DATADIR}/velmora
                          -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
                  COMMENT "Removing what install_manifest.txt lists" VERBATIM)
