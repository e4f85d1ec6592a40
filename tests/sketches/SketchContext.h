#pragma once
// What every usage sketch that sees the engine may take for granted: the running world, the scene
// objects most sketches work on (by the names the sketches give them) and the common components.

#if __has_include("platform/core/World.h")

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rc::sketch {

extern World& world;
extern GameObject &obj, &root, &holder, &engine, &pathObject, &piece, &tile;
extern GameObject &canvas, &panel, &loading;

}  // namespace rc::sketch

#endif
