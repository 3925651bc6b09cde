# Synthesises the game's sound effects and music into the build tree at build time.

set(EDGEGUARD_AUDIO_DIR ${CMAKE_BINARY_DIR}/content/audio CACHE INTERNAL "Directory of the synthesised WAV files")

# The synthesiser is self-contained: it needs neither the engine nor the game, so it is
# not relinked (and the audio not rebuilt) whenever they change.
set_property(TARGET synth_audio PROPERTY LINK_LIBRARIES "")

set(_edgeguard_audio_names click coin win lose music)
foreach(n RANGE 11)
  list(APPEND _edgeguard_audio_names effect${n})
endforeach()
foreach(n RANGE 3)
  list(APPEND _edgeguard_audio_names fire${n})
endforeach()
list(TRANSFORM _edgeguard_audio_names PREPEND ${EDGEGUARD_AUDIO_DIR}/ OUTPUT_VARIABLE _edgeguard_audio_files)
list(TRANSFORM _edgeguard_audio_files APPEND .wav)

add_custom_command(
  OUTPUT ${_edgeguard_audio_files}
  COMMAND synth_audio ${EDGEGUARD_AUDIO_DIR}
  DEPENDS synth_audio
  COMMENT "Synthesising sound effects and music into ${EDGEGUARD_AUDIO_DIR}"
  VERBATIM)
add_custom_target(game_audio ALL DEPENDS ${_edgeguard_audio_files})

if(TARGET edgeguard_tests)
  target_compile_definitions(edgeguard_tests PRIVATE EDGEGUARD_SYNTH_AUDIO="$<TARGET_FILE:synth_audio>")
  add_dependencies(edgeguard_tests synth_audio)
endif()
