# An engine module is one folder and one object library; its sources are the folder's .cpp
# files. Each module names the modules it may use, so the layering (core, time, input, media,
# scene, action, fx, physics, director, backends) shows in the build; a library after PRIVATE is
# for the module's own sources only (its include path goes no further, its link does). All modules end up in one
# shared library, the game (game/CMakeLists.txt), so the engine's state exists once per process.
set(QB_ENGINE_MODULES "" CACHE INTERNAL "")
function(qb_engine_module name folder)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  # Nothing replaces the engine's functions from outside the library: calls between them may be
  # direct (and inlined), not through the symbol table. (A browser build links no shared
  # library, and its compiler would refuse the flag as unused.)
  if(NOT EMSCRIPTEN)
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  endif()
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
  set(QB_ENGINE_MODULES ${QB_ENGINE_MODULES} ${name} CACHE INTERNAL "")
endfunction()
