# Removes what `cmake --install` put, as its install_manifest.txt lists it, below the
# staging folder $DESTDIR when that is set (the manifest's paths leave it out), and then
# the folders of the game's data folder left empty; shared folders (bin,
# share/applications, the icon theme's) stay.
#   [DESTDIR=...] cmake -DMANIFEST=<build>/install_manifest.txt -DDATA=share/velmora \
#       -P cmake/Uninstall.cmake
# DATA: the game's data folder relative to the prefix.
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "uninstall: no ${MANIFEST}: nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" installed)
set(folders "")
foreach(listed IN LISTS installed)
    set(path "$ENV{DESTDIR}${listed}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        file(REMOVE "${path}")
        message(STATUS "Removed ${path}")
    endif()
    # The folders from the file's up to the data folder, that one included.
    string(FIND "${path}" "/${DATA}/" at REVERSE)
    if(at LESS 0)
        continue()
    endif()
    string(LENGTH "/${DATA}" length)
    math(EXPR end "${at} + ${length}")
    string(SUBSTRING "${path}" 0 ${end} data_folder)
    get_filename_component(folder "${path}" DIRECTORY)
    while(NOT folder STREQUAL data_folder)
        list(APPEND folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
    list(APPEND folders "${data_folder}")
endforeach()
# Deepest first (a folder sorts before the folders inside it), so that a folder is empty
# once its own folders are gone.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    file(GLOB left "${folder}/*" "${folder}/.*")
    if(IS_DIRECTORY "${folder}" AND NOT left)
        file(REMOVE_RECURSE "${folder}")
    endif()
endforeach()
