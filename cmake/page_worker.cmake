# Writes the page's service worker: the list of the page's files and a cache name from their
# hash, so that every build whose files differ gets a cache of its own. Run by the web build
# after the game is linked: cmake -DDIR=... -DFILES=a,b -DTEMPLATE=... -DOUTPUT=... -P this
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(quoted "'./'")
foreach(file ${FILES})
  file(SHA256 "${DIR}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 PAGE_HASH "${digests}")
string(SUBSTRING "${PAGE_HASH}" 0 16 PAGE_HASH)
set(PAGE_FILES "${quoted}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
