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

# The team's name is in the credits; the package's maintainer is that team.
file(READ ${PROJECT_SOURCE_DIR}/common/core/Credits.h MOUSE_CREDIT_TEXT)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/common/core/Credits.h)
set(MOUSE_MAINTAINER_NAME "Команда «Мышкины уроки»")
if(MOUSE_CREDIT_TEXT MATCHES "kAuthor[^\"]*\"([^\"]+)\"")
  set(MOUSE_MAINTAINER_NAME "${CMAKE_MATCH_1}")
endif()

# Where the about windows' links lead, given at build time. None has a
# default: an address nobody gave is no link at all, never a link to nowhere.
# A release needs the first two, which Debian's Maintainer field and
# AppStream's home page carry.
set(MOUSE_HOMEPAGE "" CACHE STRING "The project's home page (https://...), needed by a release")
set(MOUSE_EMAIL "" CACHE STRING "The team's contact e-mail address, needed by a release")
set(MOUSE_EARLIER_PAGE "" CACHE STRING "Optional: the page about the earlier program")
set(MOUSE_MESSENGER_PAGE "" CACHE STRING "Optional: the messenger page of the team")

# The addresses go into C++ source, XML and the package's control file: only
# plain addresses are taken, nothing that could end a string or a tag.
set(url_pattern "^https?://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~%!&'()*+,=:@/?#-]*)?$")
set(email_pattern "^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$")
set(placeholders "")
foreach(option MOUSE_HOMEPAGE MOUSE_EMAIL MOUSE_EARLIER_PAGE MOUSE_MESSENGER_PAGE)
  set(value "${${option}}")
  if(value STREQUAL "")
    continue()
  endif()
  if(option STREQUAL "MOUSE_EMAIL")
    set(pattern "${email_pattern}")
    string(REGEX REPLACE "^.*@" "" host "${value}")
  else()
    set(pattern "${url_pattern}")
    string(REGEX REPLACE "^https?://([^/:]+).*$" "\\1" host "${value}")
  endif()
  if(NOT value MATCHES "${pattern}")
    message(FATAL_ERROR "${option} is not a plain address: \"${value}\"")
  endif()
  # Domains reserved for examples and tests never reach anyone.
  string(TOLOWER "${host}" host)
  if(".${host}" MATCHES "\\.(example|test|invalid|localhost)$" OR
     ".${host}" MATCHES "\\.example\\.(com|org|net)$")
    list(APPEND placeholders "${option}=${value}")
  endif()
endforeach()

set(MOUSE_VERSION "${PROJECT_VERSION}")
if(MOUSE_TEST_BUILD)
  set(MOUSE_VERSION "${PROJECT_VERSION}~test")
elseif(MOUSE_PACKAGE)
  set(missing "")
  if(MOUSE_HOMEPAGE STREQUAL "")
    list(APPEND missing "the home page (--homepage URL or MOUSE_HOMEPAGE)")
  endif()
  if(MOUSE_EMAIL STREQUAL "")
    list(APPEND missing "the contact e-mail (--email ADDRESS or MOUSE_EMAIL)")
  endif()
  if(missing)
    list(JOIN missing " and " shown)
    message(FATAL_ERROR "A release needs ${shown}: "
      "scripts/package --homepage URL --email ADDRESS, "
      "or the same in the environment variables MOUSE_HOMEPAGE and MOUSE_EMAIL. "
      "scripts/package --test makes a test build without them.")
  endif()
  if(placeholders)
    list(JOIN placeholders "\n  " shown)
    message(FATAL_ERROR "A release cannot name addresses reserved for examples and tests:\n  ${shown}\n"
      "Give the team's real addresses, or make a test build (scripts/package --test).")
  endif()
endif()

# Debian's Maintainer field: the team and its e-mail.
set(MOUSE_MAINTAINER_EMAIL "${MOUSE_EMAIL}")

# XML takes the addresses with & escaped (the desktop entry and C++ take them
# as they are).
string(REPLACE "&" "&amp;" MOUSE_HOMEPAGE_XML "${MOUSE_HOMEPAGE}")
set(MOUSE_METAINFO_URLS "")
if(NOT MOUSE_HOMEPAGE STREQUAL "")
  set(MOUSE_METAINFO_URLS "\n  <url type=\"homepage\">${MOUSE_HOMEPAGE_XML}</url>")
endif()

set(MOUSE_GUIDE_PATH "${CMAKE_INSTALL_FULL_DOCDIR}/guide.html")
configure_file(${PROJECT_SOURCE_DIR}/common/core/Identity.h.in
  ${PROJECT_BINARY_DIR}/generated/Identity.h @ONLY)
