// Writes the console's tables (web/page_tables.h) to the file named by its
// argument, for the page's build: the page carries them from the start,
// so a pupil waits for none of this before the first screen.
#include <cstdio>
#include <string>

#include "web/page_tables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_page_tables <file>\n", stderr);
    return 2;
  }
  const std::string json = web::page_tables_json();
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
  if (std::fclose(file) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
