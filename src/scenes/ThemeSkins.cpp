#include "scenes/ThemeSkins.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "game/Tags.h"
#include "game/scenery/EnvironmentSpawner.h"
#include "game/scenery/GroundLook.h"
#include "game/scenery/SettleGround.h"
#include "game/scenery/cloudGenerator.h"
#include "game/scenery/meshGenerator.h"
#include "game/scenery/particle.h"
#include "game/track/PathsManager.h"
#include "game/track/RailSegment.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/GameLooks.h"
#include "scenes/LocoMeshes.h"
#include "scenes/MeshBuilder.h"
#include "scenes/Meshes.h"
#include "scenes/PropMeshes.h"
#include "scenes/ThemeMeshes.h"
#include "scenes/TrackZone.h"

namespace rc {
namespace {

// The parts: the shared meshes of a theme, then each template in the order of WorldSkin.

constexpr float kTile = PathsManager::kGroundTileLength;
// Where the chimney or exhaust of each build ends, in the locomotive's axes.
constexpr Vec3 kSmokeFrom{0.0f, 0.25f, 0.13f};
// The track's zone: scenery within it goes. As wide as the sleepers' bed and a margin.
// Water plants show this much above a pond; on dry ground they stay just under it.
constexpr float kAboveWater = 0.045f;
// Terrain grids: 10 × 8 cells of 2 shown at a quarter, so each spans the tile and 4 across, from
// the band by the track to the hills; half a unit per cell keeps the ponds' markers few.
constexpr int kTerrainCellsX = 10;
constexpr int kTerrainCellsZ = 8;
constexpr float kTerrainCell = 2.0f;
constexpr float kTerrainScale = 0.25f;
constexpr float kMarkerRadius = 0.1f;
constexpr Vec3 kCloudsFromBackdrop{3.0f, 3.2f, 0.0f};

// The meshes of one theme, each made the first time it is asked for.
class ThemeModels {
 public:
  explicit ThemeModels(const ThemeRecipe& recipe) : recipe(recipe), props_(recipe.props.size()) {}

  const ThemeRecipe& recipe;

  const std::shared_ptr<Mesh>& loco() {
    return once(loco_, [&] { return locoMesh(recipe.colours, recipe.loco); });
  }
  const std::shared_ptr<Mesh>& wagon(bool covered) {
    const Theme& t = recipe.colours;
    const bool hover = recipe.loco.body == LocoBody::Hover;
    return covered ? once(van_, [&] { return wagonMesh(t, t.wagon2Body, true, recipe.cargo, hover); })
                   : once(open_, [&] { return wagonMesh(t, t.wagonBody, false, recipe.cargo, hover); });
  }
  const std::shared_ptr<Mesh>& sleeper() {
    return once(sleeper_, [&] { return sleeperMesh(recipe.colours, recipe.sleepers); });
  }
  const std::shared_ptr<Mesh>& water() {
    return once(water_, [&] { return waterMesh(recipe, kTile); });
  }
  const std::shared_ptr<Mesh>& backdrop() {
    return once(backdrop_, [&] { return backdropMesh(recipe); });
  }
  const std::shared_ptr<Mesh>& showcaseBase() {
    return once(base_, [&] { return showcaseBaseMesh(recipe); });
  }
  const std::shared_ptr<Mesh>& cloud() {
    return once(cloud_, [&] { return cloudMesh(recipe.colours); });
  }
  const std::shared_ptr<Mesh>& cloudCube() {
    return once(cube_, [&] {
      MeshBuilder b;
      b.box({0, 0, 0}, Vec3(0.12f), recipe.colours.cloud);
      return b.build();
    });
  }
  // A scenery model; water plants are lifted so that only their top shows above a pond.
  const PropModel& prop(std::size_t rule) {
    if (!props_[rule].mesh) {
      const PropRule& p = recipe.props[rule];
      PropModel model = propModel(p.prop, p.size, p.colour, p.detail);
      if (p.rule.inWater) {
        const float top = kWaterLevel + kAboveWater - kWaterPlantY;  // above the object
        model.mesh = lifted(*model.mesh, top - model.mesh->boundsMax().y);
      }
      props_[rule] = model;
    }
    return props_[rule];
  }

 private:
  template <class Make>
  static const std::shared_ptr<Mesh>& once(std::shared_ptr<Mesh>& slot, Make make) {
    if (!slot) slot = make();
    return slot;
  }
  static std::shared_ptr<Mesh> lifted(const Mesh& mesh, float dy) {
    const CombineEntry entry{&mesh, glm::translate(Mat4(1.0f), Vec3(0, dy, 0))};
    return std::make_shared<Mesh>(Mesh::combine({&entry, 1}, false));
  }

  std::shared_ptr<Mesh> loco_, open_, van_, sleeper_, water_, backdrop_, base_, cloud_, cube_;
  std::vector<PropModel> props_;
};

using Models = std::shared_ptr<ThemeModels>;

// Soft puffs that rise, grow and fade, left behind where the engine was.
ParticleDef smoke(Vec4 colour) {
  return {.maxParticles = 24,
          .emissionRate = 7.0f,
          .lifetimeMin = 0.8f,
          .lifetimeMax = 1.3f,
          .speedMin = 0.08f,
          .speedMax = 0.14f,
          .spreadDegrees = 18.0f,
          .gravity = {0.0f, 0.04f, 0.0f},
          .sizeStart = 0.035f,
          .sizeEnd = 0.1f,
          .colorStart = {Vec3(colour), 0.75f},
          .colorEnd = {Vec3(colour), 0.0f},
          .seed = 5};
}

Template train(const Models& m) {
  return {"locomotive", [m](GameObject& root) {
            showModel(root, m->loco());
            if (!m->recipe.loco.smoke) return;
            GameObject& chimney = root.addChild("smoke");
            chimney.transform().setLocalPosition(kSmokeFrom);
            chimney.addComponent<ParticleSystem>().def = smoke(m->recipe.colours.cloud);
            // No smoke at the lowest quality level.
            chimney.addComponent<particle>();
          }};
}

Template wagon(const Models& m, bool covered) {
  return {covered ? "van" : "wagon", [m, covered](GameObject& root) { showModel(root, m->wagon(covered)); }};
}

// A rail segment: both rails, bent by the rail layer along its stretch, and its zone. A run that
// draws nothing lays the segments as empty objects: it needs no rail to look at, and with no
// scenery there is nothing for a zone to clear.
Template rails(const Models& m) {
  return {"kolej", [m](GameObject& root) {
            if (!GameLooks::ownMeshesBuilt()) return;
            root.addComponent<RailSegment>();
            MeshRenderer& look = root.addChild("look").addComponent<MeshRenderer>();
            look.castShadows = false;
            look.material().color = m->recipe.colours.rail;
            addTrackZone(root);
          }};
}

Template sleeper(const Models& m) {
  return {"prazec", [m](GameObject& root) { showModel(root.addChild("look"), m->sleeper(), false); }};
}

Template pondMarker() {
  return {"water", [](GameObject& root) {
            root.setTag(tag::kWater);
            auto& zone = root.addComponent<SphereCollider>();
            zone.radius = kMarkerRadius;
            zone.isTrigger = true;
          }};
}

// One terrain grid beside the track, its near corner at `corner` (tile axes).
void addTerrain(GameObject& ground, const ThemeRecipe& r, Vec3 corner, bool nearSide) {
  GameObject& terrain = ground.addChild(nearSide ? "terenNear" : "terenFar");
  terrain.transform().setLocalPosition(corner);
  terrain.transform().setLocalScale(Vec3(kTerrainScale));
  showMesh(terrain, nullptr, false, r.ground.surface);
  auto& gen = terrain.addComponent<meshGenerator>();
  gen.colliderPrefab = pondMarker();
  gen.holder = &ground;
  gen.xSize = kTerrainCellsX;
  gen.zSize = kTerrainCellsZ;
  gen.xokraj = 1;
  gen.zokraj = 1;
  gen.sirka = kTerrainCell;
  gen.perlinX = 0.44f;
  gen.perlinZ = 0.52f;
  gen.kvocient = r.ground.pondThreshold;
  gen.hloubka = r.ground.pondDepth;
  gen.maxVyska = 2.0f;
  gen.velikostCollideru = 0.2f;
  gen.cetnost = r.ground.ponds;
}

// The theme's ground: its look, the ponds' water, the two terrain grids, the dry band by the track
// and the spawner of its scenery. A run that draws nothing keeps only the look's empty renderer.
Template ground(const Models& m) {
  return {"ground", [m](GameObject& root) {
            const ThemeRecipe& r = m->recipe;
            GameObject& look = root.addChild("look");
            showMesh(look, nullptr, false);
            if (!GameLooks::ownMeshesBuilt()) return;
            auto& hills = look.addComponent<GroundLook>();
            hills.build = [&r](float x, float length) { return groundTileMesh(r, x, length); };
            hills.length = kTile;
            showMesh(root.addChild("water"), m->water(), false);
            addTerrain(root, r, {-kTile * 0.5f, 0.0f, -kFlatHalfWidth}, true);
            addTerrain(root, r, {-kTile * 0.5f, 0.0f, kBandHalfWidth}, false);
            GameObject& dry = root.addChild("dry");
            dry.setTag(tag::kNotWater);
            auto& band = dry.addComponent<BoxCollider>();
            band.size = {kTile, 0.4f, 2.0f * kBandHalfWidth};
            band.isTrigger = true;
            root.addChild("spawner").addComponent<EnvironmentSpawner>();
            root.addComponent<SettleGround>();
          }};
}

// Clouds drift slowly sideways in the camera's company. A first set is spread over the sky from
// the start and never dies; a stream enters from the far right, out of sight, and leaves at the left.
ParticleDef cloudsAtStart(std::shared_ptr<const Mesh> cloud) {
  return {.maxParticles = 6,
          .emissionRate = 0.0f,
          .burst = 6,
          .duration = 1.0f,
          .looping = false,
          .lifetimeMin = 1.0e6f,
          .lifetimeMax = 1.0e6f,
          .speedMin = 0.0f,
          .speedMax = 0.0f,
          .boxExtent = {2.5f, 0.5f, 7.0f},
          .sizeStart = 1.3f,
          .sizeEnd = 1.3f,
          .worldSpace = false,
          .mesh = std::move(cloud),
          .seed = 11};
}

ParticleDef cloudStream(std::shared_ptr<const Mesh> cloud) {
  return {.maxParticles = 8,
          .emissionRate = 0.04f,
          .lifetimeMin = 160.0f,
          .lifetimeMax = 160.0f,
          .speedMin = 0.15f,
          .speedMax = 0.2f,
          .direction = {0.0f, 0.0f, 1.0f},
          .spreadDegrees = 0.0f,
          .boxExtent = {2.5f, 0.5f, 0.0f},
          .sizeStart = 1.3f,
          .sizeEnd = 1.3f,
          .worldSpace = false,
          .mesh = std::move(cloud),
          .seed = 13};
}

// The drifting clouds "oblacky" (the train hurries them on in animated themes), a little beyond
// and above the backdrop.
void addDriftingClouds(GameObject& backdrop, const Models& m) {
  GameObject& clouds = backdrop.addChild("oblacky");
  clouds.transform().setLocalPosition(kCloudsFromBackdrop);
  clouds.addComponent<ParticleSystem>().def = cloudsAtStart(m->cloud());
  GameObject& stream = clouds.addChild("stream");
  stream.transform().setLocalPosition({0.0f, 0.0f, -12.0f});
  stream.addComponent<ParticleSystem>().def = cloudStream(m->cloud());
}

// A cloud of cubes on its noise pattern, in the sky's cloud colour.
void addCloud(GameObject& parent, const Models& m, Vec3 at, float px, float pz) {
  GameObject& cloud = parent.addChild("cloud");
  cloud.transform().setLocalPosition(at);
  auto& gen = cloud.addComponent<cloudGenerator>();
  gen.trigerCube = {"cube", [m](GameObject& cube) { showMesh(cube, m->cloudCube(), false); }};
  gen.xSize = 12;
  gen.zSize = 8;
  gen.perlinX = px;
  gen.perlinZ = pz;
  gen.kvocient = 0.56f;
  gen.hloubka = 0.0f;
}

Template background(const Models& m) {
  return {"backdrop", [m](GameObject& root) {
            showModel(root, m->backdrop(), false);
            if (m->recipe.backdrop == Backdrop::Earthrise) return;  // no clouds in space
            addDriftingClouds(root, m);
            addCloud(root, m, {3.0f, 3.4f, -6.0f}, 0.37f, 0.51f);
            addCloud(root, m, {5.0f, 4.2f, 3.5f}, 0.43f, 0.29f);
          }};
}

Template scenery(const Models& m, std::size_t rule) {
  return {"scenery", [m, rule](GameObject& root) {
            const PropModel& model = m->prop(rule);
            root.setTag(tag::kEnvironmentObject);
            showModel(root, model.mesh);
            auto& zone = root.addComponent<SphereCollider>();
            zone.radius = model.radius;
            zone.center = {0.0f, model.radius * 0.5f, 0.0f};
            zone.isTrigger = true;
            auto& body = root.addComponent<Rigidbody>();
            body.setKinematic(true);
            body.setUseGravity(false);
          }};
}

// Where the showcase puts the first scenery kinds, around the train: one at the front's far end,
// the others behind the rails, so a tall tree or pole never stands between the train and the
// screens' camera, which looks at the diorama's front (−z) from above.
constexpr Vec3 kShowcaseSpots[] = {
    {-0.62f, 0, -0.34f}, {0.62f, 0, 0.36f}, {-0.25f, 0, 0.38f}, {0.2f, 0, 0.4f}};
constexpr Vec3 kShowcasePond{0.6f, 0.0f, -0.32f};

// A model of the diorama turned to run along +x.
void showcasePart(GameObject& root, const char* name, const std::shared_ptr<Mesh>& mesh, Vec3 at,
                  float turn) {
  GameObject& part = root.addChild(name);
  part.transform().setLocalPosition(at);
  part.transform().setLocalRotation(eulerToQuat({0.0f, turn, 0.0f}));
  showModel(part, mesh);
}

Template showcase(const Models& m) {
  return {"showcase", [m](GameObject& root) {
            const ThemeRecipe& r = m->recipe;
            showModel(root, m->showcaseBase());
            showcasePart(root, "locomotive", m->loco(), {0.42f, 0.0f, 0.0f}, 90.0f);
            showcasePart(root, "wagon", m->wagon(false), {0.06f, 0.0f, 0.0f}, 90.0f);
            showcasePart(root, "van", m->wagon(true), {-0.28f, 0.0f, 0.0f}, 90.0f);
            std::size_t spot = 0;
            bool pond = false;
            for (std::size_t i = 0; i < r.props.size(); ++i) {
              if (r.props[i].rule.inWater) {
                if (pond) continue;
                pond = true;
                GameObject& water = root.addChild("pond");
                water.transform().setLocalPosition(kShowcasePond + Vec3(0, 0.001f, 0));
                MeshBuilder b;
                b.cylinder({0, -0.004f, 0}, {0, 0.002f, 0}, 0.2f, 10, r.ground.water, r.ground.water);
                showMesh(water, b.build(), false);
                showcasePart(root, "plant", m->prop(i).mesh, kShowcasePond + Vec3(0.04f, 0.1f, 0.0f), 30.0f);
              } else if (spot < std::size(kShowcaseSpots)) {
                showcasePart(root, "prop", m->prop(i).mesh, kShowcaseSpots[spot],
                             40.0f * static_cast<float>(spot));
                ++spot;
              }
            }
          }};
}

}  // namespace

WorldSkin themeSkin(const ThemeRecipe& recipe) {
  auto models = std::make_shared<ThemeModels>(recipe);
  WorldSkin skin;
  skin.id = recipe.id;
  skin.name = recipe.name;
  skin.tagline = recipe.tagline;
  skin.rarity = recipe.rarity;
  skin.ground = ground(models);
  if (recipe.id != 0) {
    skin.train = train(models);
    skin.vagon = wagon(models, false);
    skin.vagon2 = wagon(models, true);
    skin.koleje = rails(models);
    skin.prazce = sleeper(models);
    skin.background = background(models);
    skin.shopPrefab = showcase(models);
  }
  for (std::size_t i = 0; i < recipe.props.size(); ++i) {
    EnvironmentObject rule = recipe.props[i].rule;
    rule.objectTemplate = scenery(models, i);
    skin.objects.push_back(std::move(rule));
  }
  skin.defaultLight = recipe.light;
  skin.lightSkins = recipe.lightSkins;
  skin.hasLightSkin = !recipe.lightSkins.empty();
  skin.lightAnimator = recipe.lightAnimator;
  const Theme& t = recipe.colours;
  skin.sky = {.colour = t.sky,
              .fogStart = t.fogStart,
              .fogEnd = t.fogEnd,
              .ambient = t.ambient,
              .sunEuler = t.sunEuler,
              .shadowStrength = t.shadowStrength,
              .cloud = t.cloud};
  return skin;
}

}  // namespace rc
