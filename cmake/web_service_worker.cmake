# Writes the page's service worker from its template: the list of the files
# it keeps (as names beside it) and a build stamp, the digest of them all.
#   cmake -DTEMPLATE=sw.js -DOUT=out/sw.js -DFILES="a,b,..." -P web_service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(names "")
foreach(file ${FILES})
  file(SHA256 ${file} digest)
  get_filename_component(name ${file} NAME)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND names "'${name}', ")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${TEMPLATE} text)
string(REPLACE "@JEX_WEB_BUILD@" "${build}" text "${text}")
string(REPLACE "@JEX_WEB_FILES@" "${names}" text "${text}")
file(WRITE ${OUT}.tmp "${text}")
file(RENAME ${OUT}.tmp ${OUT})
