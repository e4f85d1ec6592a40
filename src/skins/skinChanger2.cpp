/*
 * Runs the collection screen's row of showcase models. start builds the row and jumps it to the
 * active theme; next and prev then shift the index and `targetPosition` by one slot at once, while
 * fixedUpdate glides the row after them. Each such change ends in updatujUI, where uzToMam stores
 * the shown theme's id before the texts, colours and light use it. buy puts an owned theme into
 * use and saves it, and `leaving_` lets the screen be left only once.
 */
#include "skins/skinChanger2.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/SoundNames.h"
#include "audio/Sounds.h"
#include "platform/core/SceneIndexes.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "skins/RarityLabel.h"
#include "skins/SkinHandler.h"
#include "skins/ToGameScene.h"
#include "skins/idSkinu.h"

namespace rc {
namespace {

constexpr Color kOwned{0.233446f, 0.8113208f, 0.4567114f, 1.0f};
constexpr Color kNotOwned{0.8490566f, 0.1722143f, 0.3718109f, 1.0f};
// Two positions count as the same when closer than this (squared distance).
constexpr float kArrived = 1e-10f;

// Owned themes by rarity in the order they were won, then every theme by rarity in catalogue
// order; each theme once, at its first place. Themes without a showcase (the ground-only skin)
// have no model to stand in a slot, so they stay out of the row.
std::vector<const WorldSkin*> rowOrder(const std::vector<WorldSkin>& all, const ProgressHandler* progress) {
  std::vector<const WorldSkin*> owned;
  if (progress) {
    for (const BoughtSkins& entry : progress->boughtSkins) {
      // The pointers lead into the catalogue's own vector, so they hold only while that vector is
      // not changed.
      auto found = std::find_if(all.begin(), all.end(), [&](const WorldSkin& s) { return s.id == entry.id; });
      if (found != all.end() && found->hasShowcase()) owned.push_back(&*found);
    }
  }
  std::vector<const WorldSkin*> rest;
  for (const WorldSkin& skin : all) {
    if (skin.hasShowcase()) rest.push_back(&skin);
  }
  const auto byRarity = [](const WorldSkin* a, const WorldSkin* b) { return a->rarity < b->rarity; };
  // The sort must be stable to keep the order of winning within a rarity: won as A (2), B (0), C
  // (2), the list becomes B, A, C.
  std::stable_sort(owned.begin(), owned.end(), byRarity);
  std::stable_sort(rest.begin(), rest.end(), byRarity);
  std::vector<const WorldSkin*> order;
  for (const auto* list : {&owned, &rest}) {
    for (const WorldSkin* skin : *list) {
      // Comparing pointers is enough, since both lists point into the same vector. Owned B, A and
      // rest B, C, A give B, A, C; a theme bought twice also appears once.
      if (std::find(order.begin(), order.end(), skin) == order.end()) order.push_back(skin);
    }
  }
  return order;
}

}  // namespace

void skinChanger2::start() {
  // The models must exist first, as the search below goes through the children.
  buildRow();
  const ProgressHandler* progress = ProgressHandler::inst();
  for (int i = 0; i < childCount(); ++i) {
    const idSkinu* id = transform().child(i)->gameObject().getComponent<idSkinu>();
    if (progress && id && id->id == progress->activeSkinId) aktivniChild = static_cast<float>(i);
  }
  if (GameObject* handler = WorldHandler.get()) {
    // buildRow sets each slot 5 further along -x and +z, so the row moves the opposite way to
    // bring a slot to the front. With `posun` at 5, index 2 moves it by (10, 0, -10).
    handler->transform().translate({posun * aktivniChild, 0, -posun * aktivniChild});
    // next and prev add to this value, so it must begin at the place the row has just jumped to.
    targetPosition = handler->transform().position();
  }
  updatujUI();
}

void skinChanger2::buildRow() {
  const SkinHandler* catalogue = SkinHandler::inst();
  if (!catalogue) return;
  for (const WorldSkin* skin : rowOrder(catalogue->skins, ProgressHandler::inst())) {
    GameObject* model = instantiate(skin->shopPrefab, Vec3(static_cast<float>(xpos), static_cast<float>(ypos),
                                                           static_cast<float>(zpos)),
                                    kIdentityRotation, &gameObject());
    xpos -= 5;
    zpos += 5;
    if (model) model->addComponent<idSkinu>().id = skin->id;
  }
}

int skinChanger2::childCount() const { return transform().childCount(); }

void skinChanger2::next() {
  // An empty row gives 0 >= -1 and returns here too. A press during a glide is accepted and moves
  // the target one slot further.
  if (aktivniChild >= static_cast<float>(childCount() - 1)) return;
  moving_ = true;
  targetPosition += Vec3(posun, 0, -posun);
  aktivniChild += 1;
  updatujUI();
  playSound(sound::kTransition);
}

void skinChanger2::prev() {
  if (aktivniChild <= 0) return;
  moving_ = true;
  targetPosition += Vec3(-posun, 0, posun);
  aktivniChild -= 1;
  updatujUI();
  playSound(sound::kTransition);
}

void skinChanger2::fixedUpdate() {
  GameObject* handler = WorldHandler.get();
  if (!handler) return;
  Transform& row = handler->transform();
  if (moving_) {
    const Vec3 to = targetPosition - row.position();
    const float step = movementStep * Time::fixedDeltaTime();
    const float distance = glm::length(to);
    // The last step lands exactly on the target instead of overshooting, and a distance of 0 never
    // reaches the division. With a step of 0.2 and 0.5 to go, the remaining distance runs 0.3,
    // 0.1, 0.
    row.setPosition(distance <= step ? targetPosition : row.position() + to * (step / distance));
  }
  const Vec3 left = row.position() - targetPosition;
  if (glm::dot(left, left) < kArrived) moving_ = false;
}

void skinChanger2::updatujUI() {
  const SkinHandler* catalogue = SkinHandler::inst();
  if (childCount() == 0) return;
  // This call comes first because it also sets `idZobrazeneho_`, which the lookup below, setRarity
  // and setLightning read.
  const bool owned = uzToMam();
  const WorldSkin* skin = catalogue ? catalogue->najdiSkin(idZobrazeneho_) : nullptr;
  if (Text* name = nazev.get(); name && skin) name->text = skin->name;
  if (Text* balance = coins.get(); balance && ProgressHandler::inst()) {
    balance->text = std::to_string(ProgressHandler::inst()->coins);
  }
  setRarity();
  setLightning();
  if (Text* label = buyButtonText.get()) label->text = owned ? "SELECT" : "NOT OWNED";
  if (Button* button = buyBtn.get()) button->color = owned ? kOwned : kNotOwned;
}

bool skinChanger2::uzToMam() {
  if (childCount() == 0) return false;
  // The index is kept as a float, so it is rounded and held inside the row. The empty row was
  // ruled out above, since clamp needs an upper bound that is not below 0.
  const int index = std::clamp(static_cast<int>(std::lround(aktivniChild)), 0, childCount() - 1);
  const idSkinu* id = transform().child(index)->gameObject().getComponent<idSkinu>();
  idZobrazeneho_ = id ? id->id : 0;
  const ProgressHandler* progress = ProgressHandler::inst();
  if (!progress) return false;
  const int shown = idZobrazeneho_;
  return std::any_of(progress->boughtSkins.begin(), progress->boughtSkins.end(),
                     [shown](const BoughtSkins& s) { return s.id == shown; });
}

void skinChanger2::setRarity() {
  const SkinHandler* catalogue = SkinHandler::inst();
  const WorldSkin* skin = catalogue ? catalogue->najdiSkin(idZobrazeneho_) : nullptr;
  Text* text = rarity.get();
  if (!skin || !text) return;
  const RarityLabel label = rarityLabel(skin->rarity);
  text->text = label.text;
  text->color = label.colour;
  text->backdrop = label.plate;
}

void skinChanger2::setLightning() {
  const SkinHandler* catalogue = SkinHandler::inst();
  const WorldSkin* skin = catalogue ? catalogue->najdiSkin(idZobrazeneho_) : nullptr;
  GameObject* lamp = sceneLight.get();
  Light* light = lamp ? lamp->getComponent<Light>() : nullptr;
  // Takes the default light even for a theme with light skins, and drops the alpha.
  if (skin && light) light->color = Vec3(skin->defaultLight);
}

void skinChanger2::buy() {
  ProgressHandler* progress = ProgressHandler::inst();
  // uzToMam refreshes `idZobrazeneho_` as well as checking ownership, so the id used next is the
  // one in front. No coins are spent here.
  if (leaving_ || !progress || !uzToMam()) return;
  progress->setActiveSkin(idZobrazeneho_);
  SaveSystem::SaveProgress(*progress);
  playSound(sound::kConfirm);
  GameObject* menu = dolniMenu.get();
  if (!menu) return;
  // ToGameScene is not a Component, so the menu's components are tried one by one with a cast.
  // `leaving_` is set only once one fits; otherwise the choice is saved and the screen stays
  // usable.
  for (Component* c : menu->getComponents<Component>()) {
    if (auto* toGame = dynamic_cast<ToGameScene*>(c)) {
      leaving_ = true;
      toGame->GoToGame();
      return;
    }
  }
}

void skinChanger2::goToLootbox() { leave(sceneIndex(SceneIndexes::LOOTBOX)); }
void skinChanger2::goToGame() { leave(sceneIndex(SceneIndexes::GAME)); }

void skinChanger2::leave(int scene) {
  // The scene loads asynchronously, so further presses can arrive meanwhile; they must not start a
  // second load.
  if (leaving_) return;
  leaving_ = true;
  if (GameObject* loading = loadingScreen.get()) loading->setActive(true);
  gameObject().world().loadSceneAsync(scene);
}

}  // namespace rc
