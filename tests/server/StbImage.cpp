// The PNG reader the page test uses on Chromium's screenshot.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
