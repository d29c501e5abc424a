# nlohmann-json for a cross build: the host's headers, which are the same for every target, from
# a copy of their own, since the host's include folder must never come before the target's.
if(NOT TARGET nlohmann_json::nlohmann_json)
    file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/host-headers)
endif()
