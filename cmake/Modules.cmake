# qh_module(NAME DIR PUBLIC_DEPS ...): a static library of every .cpp below DIR.
# What differs between the desktop and the browser lives in subfolders named desktop/ and web/:
# each build takes its own and leaves the other's out.
if(EMSCRIPTEN)
  set(QH_PLATFORM_DIR "web")
  set(QH_OTHER_PLATFORM_DIR "/desktop/")
else()
  set(QH_PLATFORM_DIR "desktop")
  set(QH_OTHER_PLATFORM_DIR "/web/")
endif()

# A module without sources yet becomes an interface library, so dependants still configure.
function(qh_module name dir)
  cmake_parse_arguments(M "" "" "PUBLIC_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "${QH_OTHER_PLATFORM_DIR}")
  list(TRANSFORM srcs PREPEND ${CMAKE_SOURCE_DIR}/)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_PUBLIC_DEPS})
    target_compile_definitions(${name} PUBLIC
      QH_ASSET_DIR="${QH_ASSET_DIR}" QH_CONTENT_DIR="${QH_CONTENT_DIR}"
      QH_VERSION="${PROJECT_VERSION}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_PUBLIC_DEPS})
    target_compile_definitions(${name} INTERFACE
      QH_ASSET_DIR="${QH_ASSET_DIR}" QH_CONTENT_DIR="${QH_CONTENT_DIR}"
      QH_VERSION="${PROJECT_VERSION}")
  endif()
endfunction()
