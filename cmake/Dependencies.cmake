# Imported targets for the system libraries (Debian packages, see scripts/install-deps.sh).
# Only what some target links is looked for.
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(JPEG REQUIRED)
# Only the tests' loopback HTTPS server links it; the program reaches TLS through libcurl.
if(VANTREL_TESTS)
  find_package(OpenSSL REQUIRED)
endif()

find_path(IRRLICHT_INCLUDE_DIR irrlicht.h PATH_SUFFIXES irrlicht REQUIRED)
find_library(IRRLICHT_LIBRARY NAMES Irrlicht REQUIRED)
# The engine's headers alone: its maths types (vectors, matrices, colours) are header-only, so
# data and computation code uses them without linking the engine.
add_library(Irrlicht::Headers INTERFACE IMPORTED)
set_target_properties(Irrlicht::Headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${IRRLICHT_INCLUDE_DIR}")
add_library(Irrlicht::Irrlicht UNKNOWN IMPORTED)
set_target_properties(Irrlicht::Irrlicht PROPERTIES
  IMPORTED_LOCATION "${IRRLICHT_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${IRRLICHT_INCLUDE_DIR}")
