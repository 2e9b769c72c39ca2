# The window and the projection as glframe/display.h sets them, for what is
# not C++: GLDEMOS_VIDEO_WIDTH, GLDEMOS_VIDEO_HEIGHT, GLDEMOS_PROJECTION_FOVY,
# GLDEMOS_PROJECTION_ASPECT, GLDEMOS_PROJECTION_NEAR and
# GLDEMOS_PROJECTION_FAR (the manual pages use them), and display.json in
# the build tree, which the web site and its tests read.
set(header ${PROJECT_SOURCE_DIR}/glframe/display.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
file(STRINGS ${header} lines REGEX "^constexpr (int|double) [A-Z_]+ = [0-9.]+;")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^constexpr [a-z]+ ([A-Z_]+) = ([0-9.]+);.*" "\\1" name "${line}")
    string(REGEX REPLACE "^constexpr [a-z]+ ([A-Z_]+) = ([0-9.]+);.*" "\\2" value "${line}")
    set(GLDEMOS_${name} ${value})
endforeach()
foreach(name VIDEO_WIDTH VIDEO_HEIGHT PROJECTION_FOVY PROJECTION_ASPECT PROJECTION_NEAR
             PROJECTION_FAR)
    if(NOT DEFINED GLDEMOS_${name})
        message(FATAL_ERROR "glframe/display.h sets no ${name} as a plain number")
    endif()
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/display.json CONTENT "{
  \"width\": ${GLDEMOS_VIDEO_WIDTH},
  \"height\": ${GLDEMOS_VIDEO_HEIGHT},
  \"fovy\": ${GLDEMOS_PROJECTION_FOVY},
  \"aspect\": ${GLDEMOS_PROJECTION_ASPECT},
  \"near\": ${GLDEMOS_PROJECTION_NEAR},
  \"far\": ${GLDEMOS_PROJECTION_FAR}
}
")
