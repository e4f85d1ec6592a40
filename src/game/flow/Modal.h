#pragma once
// Modal: a message panel that pauses the game while it is open.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Text;

class Modal : public Component {
 public:
  std::string title;
  std::string text;
  Handle<Text> txt_title;
  Handle<Text> txt_text;

  /// The close button: resumes the game and removes the panel.
  void Delete();

 protected:
  void start() override;
};

}  // namespace rc
