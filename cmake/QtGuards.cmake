# Qt's guards against silent conversions, for every target of the suite and of
# the fuzzing project: a string from a char array must say its encoding, and a
# connection must not narrow an argument.
add_compile_definitions(
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
