#pragma once
// idSkinu (skin id): says which theme a showcase model of the collection screen shows.
//
//   GameObject* model = instantiate(skin.shopPrefab, at, kIdentityRotation, &row);
//   model->addComponent<idSkinu>().id = skin.id;

#include "platform/core/Component.h"

namespace rc {

class idSkinu : public Component {
 public:
  int id = 0;
};

}  // namespace rc
