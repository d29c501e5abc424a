# The host package's version, checked as the host package checks it.
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
