# Writes the service worker (OUTPUT) from its TEMPLATE: the files it keeps, FILES inside the SITE
# folder, and the name of its cache, the game's VERSION and a digest of those files. A build that
# changes any of them names a new cache, which the new worker fills and the old worker's is dropped.
#
#   cmake -DTEMPLATE=... -DOUTPUT=... -DVERSION=... -DSITE=... "-DFILES=a;b" -P service_worker.cmake
set(contents "")
set(names "'./'")
foreach(file ${FILES})
    file(SHA256 ${file} digest)
    string(APPEND contents "${digest}")
    file(RELATIVE_PATH name ${SITE} ${file})
    string(APPEND names ", '${name}'")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING ${digest} 0 16 digest)
set(QUADERFLUCHT_CACHE "quaderflucht-${VERSION}-${digest}")
set(QUADERFLUCHT_FILES "${names}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
