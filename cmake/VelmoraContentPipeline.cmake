# Content made by the project's own tools from sources in assets-src/, into the build's
# assets/ at the same path (the copy of assets/ leaves files it did not make alone):
# - sprite sheets: each *.sheet file names its sheet images and animation file, drawn
#   from SVG frame templates (*.svgt) by tools/svgsheet;
# - JPEG pictures: each *.jpg.svg file is rendered by rsvg-convert and written as the
#   .jpg of its name by tools/pngjpeg;
# - music: each *.score file is rendered to the .ogg of its name by tools/oggscore.
# Intermediate files go to content-work/ of the build tree. With VELMORA_CONTENT_FROM
# (cmake/VelmoraArt.cmake) the made files are copied from that build instead.

set(VELMORA_CONTENT_WORK ${CMAKE_BINARY_DIR}/content-work)

# The outputs of the sheet file (paths below assets/) in out, its templates in templates.
function(velmora_sheet_files sheet out templates)
    file(STRINGS ${sheet} lines REGEX "^[ \t]*(sheet|animation|frame)[ \t]")
    get_filename_component(folder ${sheet} DIRECTORY)
    set(outputs)
    set(inputs)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "[ \t]+" ";" words "${line}")
        list(FILTER words EXCLUDE REGEX "^$")
        list(GET words 0 what)
        list(GET words 1 first)
        if(what STREQUAL "frame")
            list(GET words 2 template)
            list(APPEND inputs ${folder}/${template})
        else()
            list(APPEND outputs ${CMAKE_BINARY_DIR}/assets/${first})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES inputs)
    set(${out} ${outputs} PARENT_SCOPE)
    set(${templates} ${inputs} PARENT_SCOPE)
endfunction()

# velmora_content_pipeline(TARGET): the rules above, built by the target TARGET (part of
# ALL); their outputs are listed in the build tree's content-pipeline-files.txt.
function(velmora_content_pipeline target)
    set(made)
    file(GLOB_RECURSE sheets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets-src/*.sheet)
    foreach(sheet IN LISTS sheets)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sheet})
        velmora_sheet_files(${sheet} outputs templates)
        file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/assets-src ${sheet})
        list(APPEND made ${outputs})
        if(VELMORA_CONTENT_FROM)
            continue()
        endif()
        add_custom_command(OUTPUT ${outputs}
                           COMMAND svgsheet --rsvg ${RSVG_CONVERT} ${sheet} ${CMAKE_BINARY_DIR}/assets
                                   ${VELMORA_CONTENT_WORK}/${name}
                           DEPENDS svgsheet ${sheet} ${templates}
                           COMMENT "Assembling the sprite sheet ${name}"
                           VERBATIM)
    endforeach()

    file(GLOB_RECURSE pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets-src/*.jpg.svg)
    foreach(svg IN LISTS pictures)
        file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/assets-src ${svg})
        string(REGEX REPLACE "\\.svg$" "" jpg ${name})
        set(png ${VELMORA_CONTENT_WORK}/${jpg}.png)
        get_filename_component(png_folder ${png} DIRECTORY)
        get_filename_component(jpg_folder ${CMAKE_BINARY_DIR}/assets/${jpg} DIRECTORY)
        list(APPEND made ${CMAKE_BINARY_DIR}/assets/${jpg})
        if(VELMORA_CONTENT_FROM)
            continue()
        endif()
        add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/assets/${jpg}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${png_folder} ${jpg_folder}
                           COMMAND ${RSVG_CONVERT} -o ${png} ${svg}
                           COMMAND pngjpeg ${png} ${CMAKE_BINARY_DIR}/assets/${jpg}
                           DEPENDS pngjpeg ${svg}
                           COMMENT "Rendering assets/${jpg}"
                           VERBATIM)
    endforeach()

    file(GLOB_RECURSE scores CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets-src/*.score)
    foreach(score IN LISTS scores)
        file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/assets-src ${score})
        string(REGEX REPLACE "\\.score$" ".ogg" ogg ${name})
        get_filename_component(ogg_folder ${CMAKE_BINARY_DIR}/assets/${ogg} DIRECTORY)
        list(APPEND made ${CMAKE_BINARY_DIR}/assets/${ogg})
        if(VELMORA_CONTENT_FROM)
            continue()
        endif()
        add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/assets/${ogg}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${ogg_folder}
                           COMMAND oggscore ${score} ${CMAKE_BINARY_DIR}/assets/${ogg}
                           DEPENDS oggscore ${score}
                           COMMENT "Rendering the music assets/${ogg}"
                           VERBATIM)
    endforeach()

    set(listing "")
    foreach(file IN LISTS made)
        file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR}/assets ${file})
        string(APPEND listing "${relative}\n")
    endforeach()
    file(WRITE ${CMAKE_BINARY_DIR}/content-pipeline-files.txt "${listing}")
    if(VELMORA_CONTENT_FROM AND made)
        velmora_copy_made(${made})
    endif()
    add_custom_target(${target} ALL DEPENDS ${made})
endfunction()
