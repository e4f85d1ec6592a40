# The browser build's libraries, under the names the desktop build's packages give them: Bullet
# and FreeType from the sysroot scripts/web-deps.sh builds (RC_WEB_DEPS), the header-only ones it
# copies, and Emscripten's own OpenAL. There are no threads: Threads::Threads is empty.
set(RC_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps CACHE PATH "The folder scripts/web-deps.sh built")
set(web_sysroot ${RC_WEB_DEPS}/sysroot)
if(NOT EXISTS ${RC_WEB_DEPS}/ready-1)
  message(FATAL_ERROR "No web libraries in ${RC_WEB_DEPS}: run scripts/web-deps.sh ${RC_WEB_DEPS} (make web does)")
endif()

# Exceptions are on at compile and link time (Emscripten's default turns throwing into an abort);
# libc++ 13 has only the experimental coroutine header, which clang 14 warns about once per use.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(rc_web_headers name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_sysroot}/include ${ARGN})
endfunction()

rc_web_headers(glm::glm)
rc_web_headers(nlohmann_json::nlohmann_json)
rc_web_headers(CLI11::CLI11)
rc_web_headers(PkgConfig::STB)
rc_web_headers(fmt::fmt INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
rc_web_headers(spdlog::spdlog INTERFACE_LINK_LIBRARIES fmt::fmt)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES openal)

add_library(Freetype::Freetype STATIC IMPORTED GLOBAL)
set_target_properties(Freetype::Freetype PROPERTIES IMPORTED_LOCATION ${web_sysroot}/lib/libfreetype.a
                      INTERFACE_INCLUDE_DIRECTORIES ${web_sysroot}/include/freetype2)

set(BULLET_INCLUDE_DIRS ${web_sysroot}/include/bullet)
set(BULLET_LIBRARIES)
foreach(lib BulletDynamics BulletCollision LinearMath)
  list(APPEND BULLET_LIBRARIES ${web_sysroot}/lib/lib${lib}.a)
endforeach()
