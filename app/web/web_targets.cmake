# The browser build's two programs, from the same objects:
#   atelier_page  the page: site/index.html, atelier.js, atelier.wasm and the
#                 data it loads (the start data and one pack per category)
#   atelier_node  `atelier` under node for the harness (headless only), on
#                 the machine's own files
set(site ${PROJECT_BINARY_DIR}/site)
add_library(atelier_app_objects OBJECT ${atelier_app_sources} web_windowed.cpp)
target_include_directories(atelier_app_objects PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(atelier_app_objects PRIVATE atelier_game atelier_engine)
target_compile_definitions(atelier_app_objects PRIVATE
  ATELIER_BUILT_CONTENT_DIR="/content" ATELIER_SOURCE_CONTENT_DIR="/content")

set(web_link
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXPORTED_FUNCTIONS=['_main','_malloc','_free']
  -sEXPORTED_RUNTIME_METHODS=['FS','callMain','UTF8ToString','FS_createPath','FS_createDataFile','FS_createPreloadedFile','addRunDependency','removeRunDependency']
  # SDL's audio resumes the browser's audio context after the first gesture.
  # (the list is in a file: its names start with "$")
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library_funcs.json)

add_executable(atelier_page $<TARGET_OBJECTS:atelier_app_objects>)
target_link_libraries(atelier_page PRIVATE atelier_game atelier_engine)
set_target_properties(atelier_page PROPERTIES OUTPUT_NAME atelier RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)
target_link_options(atelier_page PRIVATE ${web_link} -lidbfs.js -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  --pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js)
set_property(TARGET atelier_page APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js)

add_executable(atelier_node $<TARGET_OBJECTS:atelier_app_objects>)
target_link_libraries(atelier_node PRIVATE atelier_game atelier_engine)
set_target_properties(atelier_node PROPERTIES OUTPUT_NAME atelier-node SUFFIX .js)
target_link_options(atelier_node PRIVATE ${web_link} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)

# The page's files: index.html and the data (scripts/web-pack splits the
# built content into the start pack and one pack per category).
add_custom_command(TARGET atelier_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${site}/index.html)
add_custom_target(web_data ALL
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-pack ${ATELIER_WEB_CONTENT} ${site}
  COMMENT "Packing the content for the page"
  VERBATIM)
