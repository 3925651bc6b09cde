# The browser build of the game: edgeguard.js/.wasm, the packed files (edgeguard.data) and index.html.
# EDGEGUARD_WEB_AUDIO: the synthesised sounds (a host build's content/audio);
# EDGEGUARD_WEB_FONTS: the folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf.
set(EDGEGUARD_WEB_AUDIO "" CACHE PATH "Folder of the synthesised WAV files to pack")
set(EDGEGUARD_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of the DejaVu fonts to pack")
if(NOT EXISTS "${EDGEGUARD_WEB_AUDIO}/click.wav")
  message(FATAL_ERROR "EDGEGUARD_WEB_AUDIO (${EDGEGUARD_WEB_AUDIO}) holds no synthesised sounds; scripts/web makes them")
endif()

# emscripten 3.1's C++ library has only <experimental/coroutine> and no float to_chars: web/compat fills in.
include(CheckIncludeFileCXX)
set(CMAKE_REQUIRED_FLAGS -std=c++20)
check_include_file_cxx(coroutine EDGEGUARD_HAVE_COROUTINE)
if(NOT EDGEGUARD_HAVE_COROUTINE)
  target_include_directories(engine SYSTEM BEFORE PUBLIC ${CMAKE_SOURCE_DIR}/web/compat)
endif()

# Static builds of the libraries name their targets -static; the game links the plain names.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

set_target_properties(edgeguard PROPERTIES SUFFIX .js)
target_link_options(edgeguard PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8
  # What SDL's own JavaScript (its sound and clipboard) calls on the runtime.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-runtime.json"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
  "--preload-file=${EDGEGUARD_WEB_AUDIO}@/audio"
  "--preload-file=${EDGEGUARD_WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "--preload-file=${EDGEGUARD_WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET edgeguard APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
configure_file(web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
# Packing happens at link time: a changed content file or sound relinks.
file(GLOB_RECURSE _web_packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/* ${EDGEGUARD_WEB_AUDIO}/*.wav)
set_property(TARGET edgeguard APPEND PROPERTY LINK_DEPENDS ${_web_packed})
