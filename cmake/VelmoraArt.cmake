# Content made from sources at build time, at the same path below the content folder:
#   velmora_render_art(<target> <source folder> <content folder>)
#     every <source>/**/*.svg (but *.jpg.svg, made by the content pipeline) rendered to
#     PNG with rsvg-convert; the pointer's pictures (cursor/) are also read by their key
#     colour, so their fully transparent pixels become magenta (tools/colorkey);
#   velmora_synth_sounds(<target> <source folder> <content folder>)
#     every <source>/**/*.synth holds the options of oggsynth (lines starting with '#'
#     are comments) for the .ogg file it stands for.
# Each makes <target>, built with ALL.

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
        add_custom_command(OUTPUT ${content}/${art}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                           COMMAND ${RSVG_CONVERT} -o ${content}/${art} ${svg}
                           ${keying}
                           DEPENDS ${svg}
                           COMMENT "Rendering ${art}")
        list(APPEND outputs ${content}/${art})
    endforeach()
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
        add_custom_command(OUTPUT ${content}/${sound}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                           COMMAND oggsynth ${content}/${sound} ${options}
                           DEPENDS oggsynth ${recipe}
                           COMMENT "Synthesising ${sound}"
                           VERBATIM)
        list(APPEND outputs ${content}/${sound})
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
