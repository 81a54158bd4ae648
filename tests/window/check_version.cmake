# The game's binary carries the project version that start-up hands to Qt.
# QStringLiteral keeps it as UTF-16.
file(STRINGS "${BINARY}" found ENCODING UTF-16LE REGEX "^${VERSION}$")
if(NOT found)
    message(FATAL_ERROR "${BINARY} does not carry the version ${VERSION}")
endif()
