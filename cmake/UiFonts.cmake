# One font file per GameEnums::Fonts member, named after the member, plus the fallback for scripts the
# others lack (Arabic, Hebrew). Copied at configure time from Debian's DejaVu packages (see
# scripts/install-deps.sh); never committed.
set(GAME_FONTS_DIR ${CMAKE_BINARY_DIR}/resources/fonts)
set(_game_font_source /usr/share/fonts/truetype/dejavu)
set(_game_fonts
  "NORMAL=DejaVuSans.ttf"
  "BOLD=DejaVuSans-Bold.ttf"
  "MEDIUM=DejaVuSansCondensed-Bold.ttf"
  "REGULAR=DejaVuSansCondensed.ttf"
  "LIGHT=DejaVuSans-ExtraLight.ttf"
  "FALLBACK=DejaVuSans.ttf")
foreach(entry IN LISTS _game_fonts)
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 member)
  list(GET pair 1 file)
  if(NOT EXISTS ${_game_font_source}/${file})
    message(FATAL_ERROR "Font ${file} is missing: run scripts/install-deps.sh")
  endif()
  configure_file(${_game_font_source}/${file} ${GAME_FONTS_DIR}/${member}.ttf COPYONLY)
endforeach()
if(TARGET engine_ui)
  target_compile_definitions(engine_ui PUBLIC GAME_FONTS_DIR="${GAME_FONTS_DIR}")
endif()
