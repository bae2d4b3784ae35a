# Run by the build (cmake/VelmoraArt.cmake, velmora_copy_made): copies the files listed
# in LIST, one path a line, from below FROM to the same paths below TO.
# Input variables: FROM, TO, LIST.
file(STRINGS ${LIST} files)
foreach(file IN LISTS files)
    if(NOT EXISTS ${FROM}/${file})
        message(FATAL_ERROR "${FROM}/${file} is missing: build that folder's content first")
    endif()
    # A fresh copy, so that the build sees it newer than what it was copied for.
    get_filename_component(folder ${TO}/${file} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${FROM}/${file} ${TO}/${file})
endforeach()
