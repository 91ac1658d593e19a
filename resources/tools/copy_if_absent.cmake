# Copies each database of FROM into TO unless TO already holds a file of that name.
foreach(name CvonlineDB.sqlite PracticeDB.sqlite)
    if(NOT EXISTS "${TO}/${name}")
        file(COPY "${FROM}/${name}" DESTINATION "${TO}")
        message(STATUS "Delivered ${name}")
    endif()
endforeach()
