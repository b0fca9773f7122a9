# nlohmann-json, header-only, from Debian's nlohmann-json3-dev, as the target
# nlohmann_json::nlohmann_json. A cross-build takes its headers from the build machine, copied
# out alone: the folder they lie in holds that machine's C library headers too.
if(CMAKE_CROSSCOMPILING)
  find_path(STRIPVIEW_JSON_HEADERS nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(COPY ${STRIPVIEW_JSON_HEADERS}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/json-headers)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/json-headers)
else()
  find_package(nlohmann_json 3 REQUIRED)
endif()
