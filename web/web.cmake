# The web branch of the build, included from the top CMakeLists.txt under
# emscripten: the same game library, a page on a Canvas 2D painter and the
# automation driver for node.
#
# Exceptions: the driver for node is built with them, as on the desktop, since
# it answers a command that throws with a refusal and must answer as the native
# one does. The page is built without: nothing in the game catches one (a throw
# ends the program on the desktop too), and they cost about a third of the
# wasm's size. So the libraries are built twice, once each way.
add_compile_options(-Wall -Wextra)

# The header-only JSON library of the host, seen without the host's other headers.
set(EW_WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${EW_WEB_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${EW_WEB_INCLUDE}/nlohmann SYMBOLIC)

file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp)
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS core/*.cpp forge/*.cpp market/*.cpp supply/*.cpp)
function(ew_web_libraries suffix exceptions)
  add_library(ew_platform${suffix} STATIC ${PLATFORM_SOURCES})
  target_include_directories(ew_platform${suffix} PUBLIC ${CMAKE_SOURCE_DIR})
  target_include_directories(ew_platform${suffix} SYSTEM PUBLIC ${EW_WEB_INCLUDE})
  add_library(ew_game${suffix} STATIC ${GAME_SOURCES})
  target_link_libraries(ew_game${suffix} PUBLIC ew_platform${suffix})
  target_compile_definitions(ew_game${suffix} PRIVATE EW_GAME_VERSION="${PROJECT_VERSION}")
  if(exceptions)
    target_compile_options(ew_platform${suffix} PUBLIC -fexceptions)
    target_link_options(ew_platform${suffix} PUBLIC -fexceptions)
  endif()
endfunction()
ew_web_libraries("" ON)
ew_web_libraries(_page OFF)
# The page is downloaded on every first visit: its code is made for size
# across the whole program.
set(EW_PAGE_SIZE -Oz -flto)
# The page has one thread: its function-local statics need no locks. And its
# std::function is libc++'s smaller one (no class and vtable per lambda); the
# whole page is built with it, and libc++'s own library holds no std::function.
target_compile_options(ew_platform_page PUBLIC ${EW_PAGE_SIZE} -fno-threadsafe-statics
                       -D_LIBCPP_ABI_OPTIMIZED_FUNCTION)
target_link_options(ew_platform_page PUBLIC ${EW_PAGE_SIZE})
# The page's driver answers the game's commands, not the emulated services'.
target_compile_definitions(ew_platform_page PRIVATE EW_PAGE_DRIVER)
# The page's own JSON value in the host library's place (web/json/page_json.h):
# the same texts in and out at a fraction of the size.
target_include_directories(ew_platform_page BEFORE PUBLIC ${CMAKE_SOURCE_DIR}/web/json)
target_sources(ew_platform_page PRIVATE ${CMAKE_SOURCE_DIR}/web/json/page_json.cpp)

# The automation driver under node, on the host's files: its replies and save
# files are compared with the native driver's.
add_executable(edgewright-driver web/node_driver.cpp)
target_link_libraries(edgewright-driver PRIVATE ew_game)
target_link_options(edgewright-driver PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                    -sENVIRONMENT=node)

# The game's page: the art recipes on the Canvas 2D painter of web/include,
# which comes before app/ on the include path.
file(GLOB ART_SOURCES CONFIGURE_DEPENDS app/art*.cpp)
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS web/*.cpp)
list(REMOVE_ITEM WEB_SOURCES ${CMAKE_SOURCE_DIR}/web/node_driver.cpp ${CMAKE_SOURCE_DIR}/web/sound_worker.cpp)
add_executable(edgewright-web ${WEB_SOURCES} ${ART_SOURCES} app/geometry.cpp)
target_include_directories(edgewright-web BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/web/include)
target_link_libraries(edgewright-web PRIVATE ew_game_page)
set(EW_SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(edgewright-web PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${EW_SITE})
# FS is exported for the browser tests, which look into the save folder.
target_link_options(edgewright-web PRIVATE -sALLOW_MEMORY_GROWTH=1 -sMALLOC=emmalloc -sENVIRONMENT=web -sMINIFY_HTML=0 -sEXPORTED_RUNTIME_METHODS=ccall,FS
                    --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html)
file(GLOB PAGE_SCRIPTS CONFIGURE_DEPENDS web/*.js)
set_property(TARGET edgewright-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html ${PAGE_SCRIPTS}
             ${CMAKE_SOURCE_DIR}/web/assemble-site.sh ${CMAKE_SOURCE_DIR}/web/font-chars.py)
# The page's script made small by the closure compiler (npm's, as installed by
# make deps), told which names the page shares with it. A build without it
# works the same with a larger script.
set(EW_CLOSURE ${CMAKE_SOURCE_DIR}/node_modules/.bin/google-closure-compiler)
if(EXISTS ${EW_CLOSURE})
  set(EW_EXTERNS ${CMAKE_BINARY_DIR}/closure-externs.js)
  file(GLOB WEB_HEADERS CONFIGURE_DEPENDS web/*.h)
  set(EW_SHARED_NAMES ${WEB_SOURCES} ${WEB_HEADERS} ${PAGE_SCRIPTS} ${CMAKE_SOURCE_DIR}/web/shell.html)
  add_custom_command(OUTPUT ${EW_EXTERNS}
                     COMMAND python3 ${CMAKE_SOURCE_DIR}/web/closure-externs.py ${EW_EXTERNS} ${EW_SHARED_NAMES}
                     DEPENDS ${CMAKE_SOURCE_DIR}/web/closure-externs.py ${EW_SHARED_NAMES} VERBATIM)
  add_custom_target(ew_closure_externs DEPENDS ${EW_EXTERNS})
  add_dependencies(edgewright-web ew_closure_externs)
  target_link_options(edgewright-web PRIVATE --closure 1 "--closure-args=--externs=${EW_EXTERNS}")
  set_property(TARGET edgewright-web APPEND PROPERTY LINK_DEPENDS ${EW_EXTERNS})
  set_property(TARGET edgewright-web PROPERTY RULE_LAUNCH_LINK "env EM_CLOSURE_COMPILER=${EW_CLOSURE}")
else()
  message(WARNING "no closure compiler in node_modules (make deps installs it): the page's script stays larger")
endif()
# The synthesiser alone, for the page's sound worker (web/audio.js): a module
# with no glue and nothing to import, beside the page.
add_executable(edgewright-sounds web/sound_worker.cpp platform/synth.cpp platform/sound_recipes.cpp)
target_include_directories(edgewright-sounds PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(edgewright-sounds PRIVATE ${EW_PAGE_SIZE} -fno-exceptions)
set_target_properties(edgewright-sounds PROPERTIES OUTPUT_NAME sounds SUFFIX ".wasm" RUNTIME_OUTPUT_DIRECTORY ${EW_SITE})
target_link_options(edgewright-sounds PRIVATE --no-entry -sSTANDALONE_WASM -sFILESYSTEM=0 -sMALLOC=emmalloc ${EW_PAGE_SIZE})
add_dependencies(edgewright-web edgewright-sounds)

# emscripten runs binaryen's size passes once; run until they find no more
# (about 1 % of the gzipped wasm).
find_program(EW_WASM_OPT wasm-opt)
if(EW_WASM_OPT)
  add_custom_command(TARGET edgewright-web POST_BUILD
                     COMMAND ${EW_WASM_OPT} -Oz --converge --mvp-features --enable-mutable-globals
                             ${EW_SITE}/index.wasm -o ${EW_SITE}/index.wasm VERBATIM)
endif()
add_custom_command(TARGET edgewright-web POST_BUILD
                   COMMAND ${CMAKE_SOURCE_DIR}/web/assemble-site.sh ${CMAKE_SOURCE_DIR} ${EW_SITE} VERBATIM)
