// Generated sources, written aside and renamed into place.
#include "generated_source.h"

std::string writeGeneratedSource(const std::string& output,
                                 const std::function<void(std::FILE*)>& write) {
  const std::string partial = output + ".partial";
  std::FILE* out = std::fopen(partial.c_str(), "w");
  if (out == nullptr) {
    return partial;
  }
  write(out);
  bool written = std::ferror(out) == 0;
  // fclose is tested first so the stream is closed even after a failed write, and its last flush
  // can itself fail; the rename runs only when both went well.
  if (std::fclose(out) != 0 || !written || std::rename(partial.c_str(), output.c_str()) != 0) {
    std::remove(partial.c_str());
    return output;
  }
  return "";
}

// Without a slash, npos + 1 wraps to 0 and the whole path comes back.
std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }
