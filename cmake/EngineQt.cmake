# The text engine's fast paths reach into Qt's private text classes, whose members Qt changes
# between its releases without a word: a build on a release they were not checked against may
# compile and still corrupt documents. They are built only on the series listed here, where
# the whole test suite has passed; elsewhere the program is built on Qt's public API alone.
set(TAGSMITH_ENGINE_QT_SERIES 6.4)

if(NOT TAGSMITH_PUBLIC_QT)
    string(REGEX MATCH "^[0-9]+\\.[0-9]+" qt_series "${Qt6_VERSION}")
    if(NOT qt_series IN_LIST TAGSMITH_ENGINE_QT_SERIES)
        list(JOIN TAGSMITH_ENGINE_QT_SERIES ", " known_series)
        message(FATAL_ERROR
            "The text engine's fast paths use members of Qt's private text classes and are known "
            "to fit Qt ${known_series} only, but this is Qt ${Qt6_VERSION}.\n"
            "Configure with -DTAGSMITH_PUBLIC_QT=ON to build the same program on Qt's public API "
            "alone, or add ${qt_series} to TAGSMITH_ENGINE_QT_SERIES in cmake/EngineQt.cmake once "
            "the whole test suite passes on it.")
    endif()
endif()
