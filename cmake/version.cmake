# GLDEMOS_VERSION: this build's version, worked out from its commit by
# tools/version (the plain project version on a release commit, later ones
# after it), shown by the packages, the manual pages and the site, and
# written to version.txt in the build tree. Given on
# the command line (-DGLDEMOS_VERSION=...) it is taken as it is. A tree
# without the history to tell builds as <version>+unknown, and says why.
# GLDEMOS_CHANGELOG_ENTRY: the Debian changelog's entry for a build between
# releases, or for one of <version>+unknown (empty for a release).
set(GLDEMOS_CHANGELOG_ENTRY "")
if(NOT DEFINED GLDEMOS_VERSION)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/version --or-unknown
                    OUTPUT_VARIABLE GLDEMOS_VERSION ERROR_VARIABLE why
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(why)
        string(STRIP "${why}" why)
        message(WARNING "${why}\nThis build's version is ${GLDEMOS_VERSION}, in its packages, "
                        "manual pages and installers alike.")
    endif()
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/version --changelog
                    OUTPUT_VARIABLE GLDEMOS_CHANGELOG_ENTRY ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    # A commit or a checkout changes the version: the next build configures
    # again.
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse --absolute-git-dir
                    OUTPUT_VARIABLE git_dir RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0)
        foreach(file HEAD logs/HEAD packed-refs)
            if(EXISTS ${git_dir}/${file})
                set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_dir}/${file})
            endif()
        endforeach()
    endif()
endif()
message(STATUS "gldemos ${GLDEMOS_VERSION}")
# For the tools that package a build: the version as its one line.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/version.txt CONTENT "${GLDEMOS_VERSION}\n")
