// The OpenGL 3.3 renderer. A frame: gather draws into batches (one per mesh part, picture and
// pass), upload every batch's instances into one buffer, draw the shadow map from the light,
// draw the lit scene (opaque batches, then particles and blended batches) into the scene buffer,
// resolve it, run the post pass, then draw the UI straight into the window's buffer.

#include "GlApi.h"
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <map>
#include <string>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/internal/DrawBatch.h"
#include "platform/render/internal/GlProgram.h"
#include "platform/render/internal/GlResourceCache.h"
#include "platform/render/internal/GlShaders.h"
#include "platform/render/internal/GlTargets.h"
#include "platform/render/internal/GlUiPass.h"
#include "platform/render/internal/LazyGlProgram.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/internal/StaticBatcher.h"

namespace rc {
namespace {

// Used by addItem when it is given no materials, as it is for mesh particles.
const Material kPlainMaterial{};

// The lit program for one shadow setting, with and without the texture lookup: a software
// rasteriser would sample the texture for every pixel of an untextured mesh too. The textured one
// is built for the first frame that draws a picture on a mesh.
struct LitPrograms {
  LitPrograms(const std::string& defines, const char* name)
      : defines(defines), name(name), textured(glsl::kLitVertex, glsl::kLitFragment, name, defines + "#define TEXTURED\n") {}

  bool build() { return plain.build(glsl::kLitVertex, glsl::kLitFragment, name, defines); }
  /// A batch's program; a picture the driver cannot sample is left off and the mesh drawn plain.
  GlProgram& forBatch(const Batch& b) {
    GlProgram* withTexture = b.texture != nullptr ? textured.built() : nullptr;
    return withTexture != nullptr ? *withTexture : plain;
  }

  std::string defines;
  const char* name;
  GlProgram plain;
  LazyGlProgram textured;
};

// No shadow lookups: the key of the lit programs for frames without shadows.
constexpr int kNoShadows = -1;

// Uploaded as it stands: create() points attribute 0 at centerSize (centre in xyz, size in w) and
// attribute 1 at color, each one vec4 further on. A change of layout here needs the same change
// there.
struct Sprite {
  glm::vec4 centerSize;
  glm::vec4 color;
};

using BatchKey = std::tuple<std::uint64_t, int, std::uint64_t, bool, bool, bool, bool>;

// The camera looks along its local +z, which goes with the left-handed view and projection
// matrices below.
glm::vec3 forwardOf(const CameraView& c) { return c.rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 upOf(const CameraView& c) { return c.rotation * glm::vec3(0.0f, 1.0f, 0.0f); }

glm::mat4 cameraViewProj(const CameraView& c, float aspect) {
  glm::mat4 view = glm::lookAtLH(c.position, c.position + forwardOf(c), upOf(c));
  // A field of view of 0 or 180 degrees has no usable tangent, so it is kept within 1 to 179.
  float fov = glm::radians(std::clamp(c.fieldOfView, 1.0f, 179.0f));
  // Keeps the depth range from collapsing: a near and far plane of 0 become 0.001 and 0.002.
  float nearPlane = std::max(c.nearPlane, 1e-3f);
  glm::mat4 projection =
      glm::perspectiveLH_NO(fov, aspect, nearPlane, std::max(c.farPlane, nearPlane * 2.0f));
  return projection * view;
}

// An orthographic view from the sun around the part of the camera's view that gets shadows,
// moved in whole texels so that shadow edges do not shimmer while the camera moves.
glm::mat4 lightViewProj(const CameraView& c, const LightView& light, float aspect, int mapSize) {
  float fov = glm::radians(std::clamp(c.fieldOfView, 1.0f, 179.0f));
  float distance = std::max(light.shadowDistance, 1.0f);
  float halfHeight = std::tan(fov * 0.5f) * distance;
  float halfWidth = halfHeight * aspect;
  // The view slice up to `distance` fits in a sphere around its middle.
  glm::vec3 center = c.position + forwardOf(c) * (distance * 0.5f);
  // The distance from the middle of the slice to a far corner. With a 90 degree field of view,
  // aspect 1 and distance 10, the corner is off by (10, 10, 5), so the radius is 15. A sphere
  // keeps the same size however the camera turns, which keeps the texel size constant too.
  float radius = glm::length(glm::vec3(halfWidth, halfHeight, distance * 0.5f));
  // A direction of zero length cannot be normalised; the light then shines straight down.
  glm::vec3 dir =
      glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : glm::vec3(0, -1, 0);
  // An up vector parallel to the view direction would make lookAt divide by zero, so a nearly
  // vertical light uses z instead.
  glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Looks from the world's origin, not from the camera, so the texel grid used for snapping stays
  // fixed while the camera moves.
  glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  float texel = 2.0f * radius / static_cast<float>(mapSize);
  // The centre in light space, rounded down to whole texels across the map. With radius 51.2 and a
  // map of 1024 a texel is 0.1 units, so x = 3.27 becomes 3.2.
  glm::vec3 snapped = glm::vec3(view * glm::vec4(center, 1.0f));
  snapped.x = std::floor(snapped.x / texel) * texel;
  snapped.y = std::floor(snapped.y / texel) * texel;
  // Reaches 30 units past the sphere on both sides, so casters outside the visible slice, such as
  // something tall between it and the sun, still land in the map.
  float depth = radius + 30.0f;
  glm::mat4 projection = glm::orthoLH_NO(snapped.x - radius, snapped.x + radius, snapped.y - radius,
                                         snapped.y + radius, snapped.z - depth, snapped.z + depth);
  return projection * view;
}

class GlRenderer final : public Renderer {
 public:
  explicit GlRenderer(Window& window) : window_(window) {}

  // Names still 0, as after a failed create(), are ignored by the delete calls.
  ~GlRenderer() override {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &spriteBuffer_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteVertexArrays(1, &postVao_);
  }

  bool create() {
    bool ok = litPrograms(kNoShadows) != nullptr &&
              sprite_.build(glsl::kSpriteVertex, glsl::kSpriteFragment, "particle") && ui_.create();
    if (!ok) return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &spriteBuffer_);
    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    for (GLuint i = 0; i < 2; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite),
                            reinterpret_cast<const void*>(i * sizeof(glm::vec4)));
      glVertexAttribDivisor(i, 1);
    }
    glGenVertexArrays(1, &postVao_);
    glBindVertexArray(0);
    return true;
  }

  void setQuality(const QualityLevel& level) override { quality_ = level; }

  void render(const RenderFrame& frame, const UiDrawList* ui) override {
    stats_ = {};
    glm::ivec2 size = window_.drawableSize();
    drawn_ = size.x > 0 && size.y > 0 && !window_.minimized();
    if (!drawn_) return;
    ++frameNumber_;
    size_ = size;
    float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    stats_.items = static_cast<int>(frame.items.size());

    collect(frame);
    uploadInstances();
    GlProgram* shadowMap = quality_.shadows ? shadow_.get() : nullptr;
    LitPrograms* shadowed = shadowMap != nullptr && targets_.prepareShadow(quality_.shadowMapSize)
                                ? litPrograms(std::max(quality_.shadowFilterRadius, 0))
                                : nullptr;
    const bool shadows = shadowed != nullptr;
    lit_ = shadows ? shadowed : litPrograms(kNoShadows);
    glm::mat4 light = lightViewProj(frame.camera, frame.light, aspect, std::max(targets_.shadowSize(), 16));
    if (shadows) refreshShadowMap(*shadowMap, light);

    // The 3D picture goes to an offscreen buffer when a post pass follows or when it is drawn
    // smaller than the window and stretched up afterwards.
    const glm::ivec2 sceneSize = scaledSize(size, quality_.renderScale);
    const bool offscreen = quality_.postPass || sceneSize != size;
    targets_.prepareScene(sceneSize, quality_.msaaSamples, offscreen);
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.sceneBuffer());
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    glm::vec4 sky = frame.camera.background;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glm::mat4 viewProj = cameraViewProj(frame.camera, aspect);
    setLitUniforms(frame, viewProj, light, shadows);
    drawBatches(false);
    drawSprites(frame, viewProj);
    drawBatches(true);
    batcher_.releaseDrawnPoints();
    targets_.resolve();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    if (offscreen) drawPost(sceneSize, size);
    if (ui != nullptr) stats_.drawCalls += ui_.draw(*ui, size, cache_, frameNumber_);
    if (frameNumber_ % 60 == 0) cache_.sweep(frameNumber_);
    // Drawing starts now (a software rasteriser's threads take the frame), not when the window
    // presents it: the loop rests while the picture is drawn.
    glFlush();
  }

  // Reads the back buffer, so it belongs after render() and before the window presents: a swap
  // leaves the back buffer's content undefined.
  bool screenshot(const std::filesystem::path& file) override {
    if (!drawn_) {
      log::warn("Render: no frame drawn yet; screenshot {} not saved", file.string());
      return false;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size_.x) * size_.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Makes every pixel opaque, so alpha left in the window's buffer does not turn parts of the
    // PNG see-through.
    for (std::uint8_t* p = pixels.data() + 3; p < pixels.data() + pixels.size(); p += 4) *p = 255;
    int stride = size_.x * 4;
    // OpenGL's rows run bottom-up; a PNG's top-down.
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(file.c_str(), size_.x, size_.y, 4, pixels.data(), stride) == 0) {
      log::warn("Render: screenshot {} could not be written", file.string());
      return false;
    }
    log::info("Render: screenshot saved to {}", file.string());
    return true;
  }

  FrameStats stats() const override { return stats_; }

 private:
  // Finds or starts the batch for the key. The prototype is copied only for a new key and brings
  // an empty instance list. The stored indices hold only while gathering, because collect() later
  // merges and sorts batches_.
  void addInstance(const BatchKey& key, const Batch& prototype, const Instance& instance) {
    auto [it, fresh] = batchIndex_.try_emplace(key, batches_.size());
    if (fresh) batches_.push_back(prototype);
    batches_[it->second].instances.push_back(instance);
  }

  // Adds one instance per non-empty sub-mesh. The batches keep bare pointers to the mesh and
  // texture, so whatever owns these must stay alive until the frame is drawn.
  void addItem(const Mesh& mesh, std::span<const Material> materials, const glm::mat4& model,
               bool castShadows, glm::vec4 tint) {
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
      if (mesh.indices(s).empty()) continue;
      // With fewer materials than sub-meshes the last one repeats: given two materials, sub-mesh 3
      // uses index 1.
      const Material& m = materials.empty()
                              ? kPlainMaterial
                              : materials[std::min(static_cast<std::size_t>(s), materials.size() - 1)];
      glm::vec4 color = m.color * tint;
      // Decided after tinting, so a solid material with a tint alpha of 0.5 goes to the blended
      // pass. The flag is part of the key, so solid and see-through copies of a mesh never share a
      // batch.
      bool blended = color.a < 0.999f;
      const Texture* texture = m.texture.get();
      BatchKey key{mesh.id(), s,          texture != nullptr ? texture->id() : 0, m.lit, m.doubleSided,
                   blended,   castShadows};
      addInstance(key, Batch{&mesh, s, texture, m.lit, m.doubleSided, blended, castShadows, {}},
                  {model, color});
    }
  }

  void collect(const RenderFrame& frame) {
    batches_.clear();
    batchIndex_.clear();
    sprites_.clear();
    for (const DrawItem& item : frame.items) {
      if (item.mesh != nullptr)
        addItem(*item.mesh, item.materials, item.model, item.castShadows, glm::vec4(1.0f));
    }
    for (const ParticleEffect* effect : frame.particles) {
      if (effect != nullptr && effect->rendererEnabled()) collectParticles(*effect);
    }
    batcher_.merge(batches_, frameNumber_);
    stats_.bakedPoints = static_cast<int>(batcher_.bakedPoints());
    for (std::uint64_t id : batcher_.takeRetired()) cache_.release(id);
    sortBatches(frame.camera.position);
  }

  // Opaque batches near and small first, so the depth test skips shading what they hide (large
  // ground meshes last); blended ones far first, so nearer glass blends over them.
  void sortBatches(glm::vec3 eye) {
    for (Batch& b : batches_) {
      glm::vec3 centre = (b.mesh->boundsMin() + b.mesh->boundsMax()) * 0.5f;
      float radius = glm::length(b.mesh->boundsMax() - b.mesh->boundsMin()) * 0.5f;
      float nearest = std::numeric_limits<float>::max();
      for (const Instance& i : b.instances) {
        // The length of the model's x axis stands for the scale of the whole instance.
        float scale = glm::length(glm::vec3(i.model[0]));
        float distance = glm::distance(eye, glm::vec3(i.model * glm::vec4(centre, 1.0f)));
        // Measures to the far side of the bounding sphere. A prop of radius 0.5 at distance 10
        // gets 10.5, while a ground of radius 50 at distance 5 gets 55 and is drawn after it.
        nearest = std::min(nearest, distance + radius * scale);
      }
      // The sign turns the order round for blended batches: 55 and 10.5 become -55 and -10.5, so
      // the farther one comes first.
      b.order = b.blended ? -nearest : nearest;
    }
    // Batches at equal distance keep their order, so they do not swap places from one frame to the
    // next.
    std::stable_sort(batches_.begin(), batches_.end(),
                     [](const Batch& a, const Batch& b) { return a.order < b.order; });
  }

  void collectParticles(const ParticleEffect& effect) {
    std::span<const Particle> all = effect.particles();
    // Rounds up, so any share above 0 shows at least one particle: 10 particles at 0.25 give 3. A
    // share above 1 is capped by the min() in the loop.
    auto shown = static_cast<std::size_t>(std::ceil(static_cast<float>(all.size()) * quality_.particleShare));
    glm::mat4 space = effect.particleSpace();
    const Mesh* mesh = effect.def().mesh.get();
    for (const Particle& p : all.first(std::min(shown, all.size()))) {
      float size = effect.sizeOf(p);
      if (size <= 0.0f) continue;
      ++stats_.particles;
      glm::vec3 at = glm::vec3(space * glm::vec4(p.position, 1.0f));
      if (mesh == nullptr) {
        // Only the position goes through the effect's space; the size is taken as it is.
        sprites_.push_back({glm::vec4(at, size), effect.colorOf(p)});
        continue;
      }
      // Each call multiplies on the right, so a vertex is scaled first, then spun about the
      // particle's own centre, then moved into place.
      glm::mat4 model = glm::translate(glm::mat4(1.0f), at);
      model = glm::rotate(model, p.spinRate * p.age, p.spinAxis);
      model = glm::scale(model, glm::vec3(size));
      addItem(*mesh, {}, model, false, effect.colorOf(p));
    }
  }

  // Puts the instances of all batches end to end in one buffer. firstInstance counts instances,
  // not bytes: batches of 3 and 2 start at 0 and 3.
  void uploadInstances() {
    std::vector<Instance> all;
    for (Batch& b : batches_) {
      b.firstInstance = all.size();
      all.insert(all.end(), b.instances.begin(), b.instances.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replacing the whole store lets the driver hand out fresh memory instead of waiting for draws
    // that still read the last frame's data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)), all.data(),
                 GL_STREAM_DRAW);
  }

  // Points the mesh's instance attributes at the batch's run of the instance buffer.
  void bindInstances(const GpuMesh& gpu, const Batch& b) {
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // OpenGL 3.3 has no draw call with a base instance, so the attribute pointers are moved
    // instead. An Instance is 80 bytes: a batch starting at instance 3 reads its matrix from byte
    // 240 and its tint from byte 304.
    std::size_t base = b.firstInstance * sizeof(Instance);
    // A mat4 attribute takes four locations in a row, one per column.
    for (GLuint c = 0; c < 4; ++c) {
      glVertexAttribPointer(GlResourceCache::kInstanceModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<const void*>(base + c * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(GlResourceCache::kInstanceTint, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, tint)));
  }

  // Draws with whatever program and state the caller has set, which lets the shadow, opaque and
  // blended passes share it. A mesh without vertices, or a part without indices, is skipped and
  // not counted.
  void drawBatch(const Batch& b) {
    const GpuMesh* gpu = cache_.mesh(*b.mesh, frameNumber_);
    if (gpu == nullptr || b.subMesh >= static_cast<int>(gpu->parts.size())) return;
    const GpuSubMesh& part = gpu->parts[static_cast<std::size_t>(b.subMesh)];
    if (part.count == 0) return;
    bindInstances(*gpu, b);
    auto count = static_cast<GLsizei>(b.instances.size());
    glDrawElementsInstanced(part.mode, part.count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(part.offset), count);
    // Counts each pass, so a batch that casts a shadow adds its call and its triangles twice in a
    // frame with shadows.
    ++stats_.drawCalls;
    stats_.triangles += part.triangles * count;
  }

  // What the shadow map shows: the sun's view, the map itself and every shadow caster's mesh
  // and places (an FNV-1a hash of their bytes).
  std::uint64_t shadowSignature(const glm::mat4& light) const {
    std::uint64_t h = 14695981039346656037ull;
    const auto add = [&h](const void* data, std::size_t bytes) {
      const auto* p = static_cast<const unsigned char*>(data);
      for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    add(&light, sizeof light);
    const std::array<unsigned, 2> map{targets_.shadowTexture(), static_cast<unsigned>(targets_.shadowSize())};
    add(map.data(), sizeof map);
    for (const Batch& b : batches_) {
      if (!b.castShadows || b.blended) continue;
      const std::array<std::uint64_t, 3> mesh{b.mesh->id(), b.mesh->revision(), static_cast<std::uint64_t>(b.subMesh)};
      add(mesh.data(), sizeof mesh);
      for (const Instance& i : b.instances) add(&i.model, sizeof i.model);
    }
    return h;
  }

  // A view where nothing that casts a shadow moved (the menu's still scenery, a waiting train)
  // keeps last frame's shadow map: the pass would draw the same depths again.
  void refreshShadowMap(GlProgram& program, const glm::mat4& light) {
    const std::uint64_t signature = shadowSignature(light);
    if (signature == shadowSignature_) return;
    shadowSignature_ = signature;
    drawShadowMap(program, light);
    stats_.shadowPasses = 1;
  }

  void drawShadowMap(GlProgram& program, const glm::mat4& light) {
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.shadowBuffer());
    glViewport(0, 0, targets_.shadowSize(), targets_.shadowSize());
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    program.use();
    program.set("uLightViewProj", light);
    for (const Batch& b : batches_) {
      if (b.castShadows && !b.blended) drawBatch(b);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // The lit programs with the shadow lookups of that filter radius (kNoShadows: none), built the
  // first time a frame needs them; null (and one compiler message in the log) when the driver
  // refuses them.
  LitPrograms* litPrograms(int shadowRadius) {
    auto [it, fresh] = litPrograms_.try_emplace(shadowRadius);
    if (fresh) {
      const bool shadowed = shadowRadius != kNoShadows;
      const std::string defines =
          shadowed ? "#define SHADOW_RADIUS " + std::to_string(shadowRadius) + "\n" : std::string();
      auto programs = std::make_unique<LitPrograms>(defines, shadowed ? "shadowed lit" : "lit");
      if (programs->build()) it->second = std::move(programs);
    }
    return it->second.get();
  }

  void setLitUniforms(const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4& light,
                      bool shadows) {
    setLitUniforms(lit_->plain, frame, viewProj, light, shadows);
    // The textured program is built, and set up, for frames that put a picture on a mesh.
    const bool textures = std::any_of(batches_.begin(), batches_.end(), [](const Batch& b) { return b.texture != nullptr; });
    if (GlProgram* textured = textures ? lit_->textured.get() : nullptr) {
      setLitUniforms(*textured, frame, viewProj, light, shadows);
    }
    if (shadows) bindShadowMap();
  }

  void setLitUniforms(GlProgram& lit, const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4& light,
                      bool shadows) {
    lit.use();
    lit.set("uViewProj", viewProj);
    lit.set("uLightDirection", frame.light.direction);
    lit.set("uLightColor", frame.light.color * frame.light.intensity);
    lit.set("uAmbient", frame.light.ambient);
    lit.set("uCamera", frame.camera.position);
    lit.set("uFogOn", frame.fog.enabled ? 1 : 0);
    lit.set("uFogRange", glm::vec2(frame.fog.start, frame.fog.end) * quality_.viewDistance);
    lit.set("uGlints", quality_.glints);
    lit.set("uFogColor", glm::vec3(frame.camera.background));
    lit.set("uTexture", 0);
    if (!shadows) return;
    lit.set("uLightViewProj", light);
    float texel = 1.0f / static_cast<float>(std::max(targets_.shadowSize(), 1));
    lit.set("uShadowTexel", texel);
    lit.set("uShadowStrength", std::clamp(frame.light.shadowStrength, 0.0f, 1.0f));
    // Move the lookup off the surface by about one shadow texel in world units, against acne.
    float worldTexel = 2.0f * std::max(frame.light.shadowDistance, 1.0f) * texel;
    lit.set("uNormalOffset", worldTexel);
    lit.set("uShadowMap", 1);
  }

  void bindShadowMap() {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, targets_.shadowTexture());
    // Back to unit 0, because the texture binds in drawBatches go to whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
  }

  // Draws one half of the sorted list, opaque or blended. Depth testing stays on afterwards, and
  // drawSprites relies on that.
  void drawBatches(bool blendedPass) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    // Blended surfaces are tested against solid ones but leave the depth alone, so one pane does
    // not cut out another behind it that is drawn later.
    glDepthMask(blendedPass ? GL_FALSE : GL_TRUE);
    if (blendedPass) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    GlProgram* current = nullptr;
    for (const Batch& b : batches_) {
      if (b.blended != blendedPass) continue;
      if (b.doubleSided) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
      }
      GlProgram& program = lit_->forBatch(b);
      // The sort goes by distance, so programs can alternate; a switch is made only when the
      // program really changes. uLit must be set after it, on the program now in use.
      if (&program != current) program.use();
      current = &program;
      program.set("uLit", b.lit ? 1 : 0);
      // The cache may return the id without binding anything, so the bind is needed here each
      // time.
      if (b.texture != nullptr) glBindTexture(GL_TEXTURE_2D, cache_.texture(*b.texture, frameNumber_));
      drawBatch(b);
    }
    glDisable(GL_BLEND);
    // Later clears need depth writes on.
    glDepthMask(GL_TRUE);
  }

  void drawSprites(const RenderFrame& frame, const glm::mat4& viewProj) {
    if (sprites_.empty()) return;
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites_.size() * sizeof(Sprite)), sprites_.data(),
                 GL_STREAM_DRAW);
    sprite_.use();
    sprite_.set("uViewProj", viewProj);
    sprite_.set("uRight", frame.camera.rotation * glm::vec3(1, 0, 0));
    sprite_.set("uUp", upOf(frame.camera));
    sprite_.set("uCamera", frame.camera.position);
    sprite_.set("uFogOn", frame.fog.enabled ? 1 : 0);
    sprite_.set("uFogRange", glm::vec2(frame.fog.start, frame.fog.end) * quality_.viewDistance);
    sprite_.set("uFogColor", glm::vec3(frame.camera.background));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(sprites_.size()));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
  }

  static glm::ivec2 scaledSize(glm::ivec2 size, float scale) {
    // Written as a negation so that NaN, like 0 and negative scales, also means full size. Scales
    // of 1 and more never enlarge the scene.
    if (!(scale > 0.0f) || scale >= 1.0f) return size;
    // Rounds to the nearest pixel, with at least 1 each way: 541×960 at 0.5 gives 271×480.
    return glm::max(glm::ivec2(glm::vec2(size) * scale + 0.5f), glm::ivec2(1));
  }

  // Stretches the offscreen picture over the window, graded (and glowing) when the level asks.
  // A plain stretch is a blit, which costs a software rasteriser less than a shaded pass; it also
  // stands in when the driver refused the post program.
  void drawPost(glm::ivec2 sceneSize, glm::ivec2 size) {
    GlProgram* post = quality_.postPass ? (quality_.bloom ? bloom_ : post_).get() : nullptr;
    if (post == nullptr) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_.postBuffer());
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    post->use();
    post->set("uScene", 0);
    post->set("uTexel", glm::vec2(1.0f) / glm::vec2(sceneSize));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets_.postTexture());
    glBindVertexArray(postVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glBindVertexArray(0);
  }

  Window& window_;
  QualityLevel quality_ = QualitySettings::levels()[2];
  std::map<int, std::unique_ptr<LitPrograms>> litPrograms_;  // by shadow filter radius
  LitPrograms* lit_ = nullptr;                                // this frame's
  LazyGlProgram shadow_{glsl::kShadowVertex, glsl::kShadowFragment, "shadow"};
  GlProgram sprite_;
  LazyGlProgram post_{glsl::kPostVertex, glsl::kPostFragment, "post"};
  LazyGlProgram bloom_{glsl::kPostVertex, glsl::kPostFragment, "bloom", "#define BLOOM\n"};
  GlUiPass ui_;
  GlResourceCache cache_;
  GlTargets targets_;
  unsigned instanceBuffer_ = 0;
  unsigned spriteBuffer_ = 0;
  unsigned spriteVao_ = 0;
  unsigned postVao_ = 0;
  std::vector<Batch> batches_;
  std::map<BatchKey, std::size_t> batchIndex_;
  StaticBatcher batcher_;
  std::vector<Sprite> sprites_;
  FrameStats stats_;
  std::uint64_t frameNumber_ = 0;
  std::uint64_t shadowSignature_ = 0;  // of the shadow map as last drawn
  glm::ivec2 size_{0};
  bool drawn_ = false;
};

}  // namespace

// Never returns null: without a GL context, or when a shader fails to build, the caller gets a
// renderer that draws nothing and needs no special case.
std::unique_ptr<Renderer> Renderer::create(Window& window) {
  if (!window.hasGl()) return std::make_unique<NullRenderer>();
  auto renderer = std::make_unique<GlRenderer>(window);
  if (!renderer->create()) {
    log::warn("Render: the OpenGL renderer could not start; drawing nothing");
    return std::make_unique<NullRenderer>();
  }
  return renderer;
}

}  // namespace rc
