# Who the suite is to the desktop and to the package manager, set once.
#
# The application IDs are permanent: desktop entries, icons, metainfo and the
# window class are named after them, and the desktop remembers programs by
# them. They name the project's home under io.github, not a web address to
# visit, so they stay the same wherever the site moves.
set(MOUSE_ORGANISATION "MouseSkills")
set(MOUSE_PACKAGE_NAME "mouseskills")
set(MOUSE_APP_ID_BASE "io.github.mouseskills")
set(MOUSE_COMMAND_PREFIX "mouseskills-")
set(CMAKE_INSTALL_DOCDIR "share/doc/${MOUSE_PACKAGE_NAME}" CACHE PATH "Documentation folder")
include(GNUInstallDirs)

# The day this version was released: the metainfo and the changelog say so.
set(MOUSE_RELEASE_DATE "2026-12-13")
set(MOUSE_RELEASE_DATE_RFC2822 "Sun, 13 Dec 2026 12:00:00 +0000")
foreach(program mouse facetap pathtrace journal)
  string(TOUPPER ${program} upper)
  set(MOUSE_APP_ID_${upper} "${MOUSE_APP_ID_BASE}.${program}")
endforeach()

# The credits name the team and its addresses. Until they are real, a build
# meant for installation is refused, unless it is marked a test build.
set(MOUSE_CREDIT_FILES ${PROJECT_SOURCE_DIR}/common/core/Credits.h)
file(READ ${MOUSE_CREDIT_FILES} MOUSE_CREDIT_TEXT)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${MOUSE_CREDIT_FILES})

# Addresses reserved for examples and tests never reach anyone.
string(REGEX MATCHALL "[A-Za-z0-9._%+@:/-]*[.@](example|test|invalid|localhost)(/[^\"]*)?\""
  placeholders "${MOUSE_CREDIT_TEXT}")
string(REGEX MATCHALL "[A-Za-z0-9._%+@:/-]*example\\.(com|org|net)[^\"]*\""
  more_placeholders "${MOUSE_CREDIT_TEXT}")
list(APPEND placeholders ${more_placeholders})
list(TRANSFORM placeholders REPLACE "\"$" "")
list(REMOVE_DUPLICATES placeholders)

# The package's maintainer is the team the credits name.
set(MOUSE_MAINTAINER_NAME "Команда «Мышкины уроки»")
set(MOUSE_MAINTAINER_EMAIL "")
if(MOUSE_CREDIT_TEXT MATCHES "kAuthor[^\"]*\"([^\"]+)\"")
  set(MOUSE_MAINTAINER_NAME "${CMAKE_MATCH_1}")
endif()
if(MOUSE_CREDIT_TEXT MATCHES "kEmail[^\"]*\"([^\"]+)\"")
  set(MOUSE_MAINTAINER_EMAIL "${CMAKE_MATCH_1}")
endif()

set(MOUSE_VERSION "${PROJECT_VERSION}")
if(MOUSE_TEST_BUILD)
  set(MOUSE_VERSION "${PROJECT_VERSION}~test")
elseif(MOUSE_PACKAGE AND placeholders)
  list(JOIN placeholders "\n  " shown)
  message(FATAL_ERROR
    "The credits still name placeholder addresses:\n  ${shown}\n"
    "Put the team's real addresses into ${MOUSE_CREDIT_FILES}, "
    "or configure with -DMOUSE_TEST_BUILD=ON for a test build.")
endif()
if(MOUSE_PACKAGE AND NOT MOUSE_MAINTAINER_EMAIL)
  message(FATAL_ERROR "The credits name no e-mail address for the package's maintainer.")
endif()

set(MOUSE_GUIDE_PATH "${CMAKE_INSTALL_FULL_DOCDIR}/guide.html")
configure_file(${PROJECT_SOURCE_DIR}/common/core/Identity.h.in
  ${PROJECT_BINARY_DIR}/generated/Identity.h @ONLY)
