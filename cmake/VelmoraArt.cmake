# Content made from sources at build time, at the same path below the content folder:
#   velmora_render_art(<target> <source folder> <content folder>)
#     every <source>/**/*.svg (but *.jpg.svg, made by the content pipeline) rendered to
#     PNG with rsvg-convert; the pointer's pictures (cursor/) are also read by their key
#     colour, so their fully transparent pixels become magenta (tools/colorkey);
#   velmora_synth_sounds(<target> <source folder> <content folder>)
#     every <source>/**/*.synth holds the options of oggsynth (lines starting with '#'
#     are comments) for the .ogg file it stands for.
# Each makes <target>, built with ALL.
#
# With VELMORA_CONTENT_FROM, the folder of another build of the same sources, made
# before this one (the thread sanitizer's build names the address sanitizer's), the
# made files are copied from the same path below that folder instead of being made
# again by this build's instrumented, several times slower tools.

# velmora_copy_made(OUTPUT...): the OUTPUTs (paths below this build's folder) copied from
# the same paths below VELMORA_CONTENT_FROM by one command; a file missing there stops
# the build.
function(velmora_copy_made)
    set(from "")
    set(listing "")
    foreach(output IN LISTS ARGN)
        file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR} ${output})
        list(APPEND from ${VELMORA_CONTENT_FROM}/${relative})
        string(APPEND listing "${relative}\n")
    endforeach()
    string(MD5 name "${listing}")
    set(list_file ${CMAKE_BINARY_DIR}/copied-content/${name}.txt)
    file(CONFIGURE OUTPUT ${list_file} CONTENT "${listing}")
    add_custom_command(OUTPUT ${ARGN}
                       COMMAND ${CMAKE_COMMAND} -DFROM=${VELMORA_CONTENT_FROM} -DTO=${CMAKE_BINARY_DIR}
                               -DLIST=${list_file} -P ${CMAKE_SOURCE_DIR}/cmake/CopyMade.cmake
                       DEPENDS ${from} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/CopyMade.cmake
                       COMMENT "Copying ${ARGC} made files from ${VELMORA_CONTENT_FROM}"
                       VERBATIM)
endfunction()

function(velmora_render_art target source content)
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source}/*.svg)
    list(FILTER sources EXCLUDE REGEX "\\.jpg\\.svg$")
    set(outputs "")
    foreach(svg IN LISTS sources)
        file(RELATIVE_PATH art ${source} ${svg})
        string(REGEX REPLACE "\\.svg$" ".png" art ${art})
        get_filename_component(folder ${content}/${art} DIRECTORY)
        set(keying "")
        if(art MATCHES "^cursor/")
            set(keying COMMAND colorkey ${content}/${art} ${content}/${art} DEPENDS colorkey)
        endif()
        list(APPEND outputs ${content}/${art})
        if(VELMORA_CONTENT_FROM)
            continue()
        endif()
        add_custom_command(OUTPUT ${content}/${art}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                           COMMAND ${RSVG_CONVERT} -o ${content}/${art} ${svg}
                           ${keying}
                           DEPENDS ${svg}
                           COMMENT "Rendering ${art}")
    endforeach()
    if(VELMORA_CONTENT_FROM AND outputs)
        velmora_copy_made(${outputs})
    endif()
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

function(velmora_synth_sounds target source content)
    file(GLOB_RECURSE recipes CONFIGURE_DEPENDS ${source}/*.synth)
    set(outputs "")
    foreach(recipe IN LISTS recipes)
        file(RELATIVE_PATH sound ${source} ${recipe})
        string(REGEX REPLACE "\\.synth$" ".ogg" sound ${sound})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe})
        file(STRINGS ${recipe} option_lines REGEX "^[^#]")
        string(JOIN " " options ${option_lines})
        separate_arguments(options UNIX_COMMAND "${options}")
        get_filename_component(folder ${content}/${sound} DIRECTORY)
        list(APPEND outputs ${content}/${sound})
        if(VELMORA_CONTENT_FROM)
            continue()
        endif()
        add_custom_command(OUTPUT ${content}/${sound}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                           COMMAND oggsynth ${content}/${sound} ${options}
                           DEPENDS oggsynth ${recipe}
                           COMMENT "Synthesising ${sound}"
                           VERBATIM)
    endforeach()
    if(VELMORA_CONTENT_FROM AND outputs)
        velmora_copy_made(${outputs})
    endif()
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
