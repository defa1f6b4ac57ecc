# What Explorer, the taskbar and an inventory tool read from prozent.exe: the
# icon, the version information and the application manifest, compiled with
# the toolchain's windres into the .exe (a static library would drop them).
enable_language(RC)

# The icon at the sizes Windows shows: 16 to 32 as bitmaps, 48 and 256 as
# PNG, which Windows reads since Vista and which keeps the .exe small. The
# drawing is packaging/prozent.svg; for 16 and 24 pixels, where scaling it
# down would blur, it is drawn again pixel by pixel here (icon-16.svg,
# icon-24.svg).
find_program(PROZENT_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PROZENT_ICOTOOL icotool REQUIRED)
set(prozent_icon_drawing ${PROJECT_SOURCE_DIR}/packaging/prozent.svg)
set(prozent_icon ${CMAKE_CURRENT_BINARY_DIR}/prozent.ico)
set(prozent_icon_images)
set(prozent_icon_arguments)
foreach(size 16 24 32 48 256)
  set(image ${CMAKE_CURRENT_BINARY_DIR}/icon/prozent-${size}.png)
  set(drawing ${prozent_icon_drawing})
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/icon-${size}.svg)
    set(drawing ${CMAKE_CURRENT_LIST_DIR}/icon-${size}.svg)
  endif()
  add_custom_command(
    OUTPUT ${image}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icon
    COMMAND ${PROZENT_RSVG_CONVERT} -w ${size} -h ${size} -o ${image} ${drawing}
    DEPENDS ${drawing}
    VERBATIM)
  list(APPEND prozent_icon_images ${image})
  if(size GREATER 32)
    list(APPEND prozent_icon_arguments --raw=${image})
  else()
    list(APPEND prozent_icon_arguments ${image})
  endif()
endforeach()
add_custom_command(
  OUTPUT ${prozent_icon}
  COMMAND ${PROZENT_ICOTOOL} -c -o ${prozent_icon} ${prozent_icon_arguments}
  DEPENDS ${prozent_icon_images}
  VERBATIM)

# The year as the Debian package gives it, the publisher as the top-level
# CMakeLists.txt names it.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/copyright prozent_copyright
     REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX MATCH "[0-9]+" prozent_copyright_year "${prozent_copyright}")
set(prozent_copyright "Copyright (C) ${prozent_copyright_year} ${PROZENT_PUBLISHER}")

set(prozent_resources ${CMAKE_CURRENT_LIST_DIR})
configure_file(${prozent_resources}/prozent.manifest.in
               ${CMAKE_CURRENT_BINARY_DIR}/prozent.manifest @ONLY)
configure_file(${prozent_resources}/prozent.rc.in ${CMAKE_CURRENT_BINARY_DIR}/prozent.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/prozent.rc PROPERTIES
  OBJECT_DEPENDS "${prozent_icon};${CMAKE_CURRENT_BINARY_DIR}/prozent.manifest")
target_sources(prozent PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/prozent.rc)
