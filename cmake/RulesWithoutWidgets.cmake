# The rules and models of every program are plain C++ on QtCore (QtGui where
# they draw or hold colours): a window class must never creep into them. Fails
# the configure step when one of these libraries links Qt Widgets, directly or
# through another library of the suite.
function(_suite_links_widgets target out)
  set(found OFF)
  get_target_property(libs ${target} LINK_LIBRARIES)
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS libs iface)
    if(lib MATCHES "Widgets|PrintSupport|Charts|Svg")
      set(found ON)
    elseif(TARGET ${lib} AND NOT lib MATCHES "^Qt6::")
      _suite_links_widgets(${lib} sub)
      if(sub)
        set(found ON)
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

foreach(rules IN ITEMS common_core results mouse_rules facetap_rules pathtrace_rules journal_core)
  _suite_links_widgets(${rules} widgets)
  if(widgets)
    message(FATAL_ERROR "${rules} holds rules and models and must not link Qt Widgets")
  endif()
endforeach()
