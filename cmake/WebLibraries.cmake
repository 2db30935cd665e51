# The browser build links the libraries scripts/setup-web.sh built for WebAssembly into
# QH_WEB_DEPS, under the same target names the desktop build gets from pkg-config and CMake.
set(QH_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the browser")
if(NOT EXISTS "${QH_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in ${QH_WEB_DEPS}: run scripts/setup-web.sh first")
endif()

# Exceptions as WebAssembly's own; every object and the link must agree.
add_compile_options(-fwasm-exceptions)
# The coroutine names come from libc++'s experimental header (engine/core/StdCompat.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

function(qh_web_library target)
  set(libs "")
  foreach(name ${ARGN})
    list(APPEND libs "${QH_WEB_DEPS}/lib/lib${name}.a")
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_INCLUDE_DIRECTORIES "${QH_WEB_DEPS}/include;${QH_WEB_DEPS}/include/SDL2")
endfunction()

qh_web_library(PkgConfig::SDL2 SDL2)
qh_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype)
qh_web_library(PkgConfig::SDL2_IMAGE SDL2_image)
qh_web_library(PkgConfig::VORBIS vorbisfile vorbisenc vorbis ogg)
qh_web_library(box2d::box2d box2d)
qh_web_library(qh_web_mbedtls mbedcrypto)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${QH_WEB_DEPS}/include")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(QH_CRYPTO_LIBRARY qh_web_mbedtls)

# The content and the generated assets are packed into the page's data file at these paths.
set(QH_ASSET_DIR /assets)
set(QH_CONTENT_DIR /content)
