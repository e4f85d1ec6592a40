// render_icon DIR SIZE...: writes the game's icon as DIR/<SIZE>.png for each SIZE (16 to 1024).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stb/stb_image_write.h>

#include "IconPainter.h"
#include "scenes/ThemeTable.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: render_icon DIR SIZE...\n");
    return 64;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  // The starter theme (id 1, Meadow Line), whose red steam engine every new player drives.
  const auto& recipes = rc::themeRecipes();
  const auto starter = std::find_if(recipes.begin(), recipes.end(), [](const rc::ThemeRecipe& r) { return r.id == 1; });
  if (starter == recipes.end()) {
    std::fprintf(stderr, "render_icon: the theme table has no starter theme\n");
    return 2;
  }
  const rc::IconPainter painter(*starter);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "render_icon: size %s is not between 16 and 1024\n", argv[i]);
      return 64;
    }
    const std::string file = (dir / (std::to_string(size) + ".png")).string();
    const auto rgba = painter.paint(size);
    if (stbi_write_png(file.c_str(), size, size, 4, rgba.data(), size * 4) == 0) {
      std::fprintf(stderr, "render_icon: %s could not be written\n", file.c_str());
      return 2;
    }
  }
  return 0;
}
