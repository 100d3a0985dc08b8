cmake_policy(SET CMP0053 NEW)
# Puts the page together: page.html with its style, its script and the worker (the engine and
# worker.js) inlined in place of the markers.
file(READ ${PAGE_FOLDER}/page.html page)
file(READ ${PAGE_FOLDER}/page.css style)
file(READ ${PAGE_FOLDER}/page.js script)
file(READ ${PAGE_FOLDER}/worker.js worker)
file(READ ${ENGINE} engine)
# The worker runs from a script element's text; "</script" inside it would end the element.
string(REPLACE "</script" "<\\/script" engine "${engine}")
# "<!--" would change how the browser reads the rest of the element.
if(engine MATCHES "<!--" OR worker MATCHES "<!--")
  message(FATAL_ERROR "The worker's script holds \"<!--\"")
endif()
string(REPLACE "</script" "<\\/script" worker "${worker}")
string(REPLACE "/*@STYLE@*/" "${style}" page "${page}")
string(REPLACE "/*@SCRIPT@*/" "${script}" page "${page}")
string(REPLACE "/*@WORKER@*/" "${engine}\n${worker}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
