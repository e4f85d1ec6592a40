#pragma once
// ProgressCloud: what the progress store asks of the cloud client. The cloud client registers
// itself with the live store when it is created and removes itself in its onDestroy, so the store
// never includes the services above it; with none registered the store keeps to the save file.
//
//   store->setCloud(this);      // CloudHandler::awake, once it holds `inst`
//   store->clearCloud(this);    // CloudHandler::onDestroy

namespace rc {

class ProgressCloud {
 public:
  /// The player's switch for uploading the progress.
  virtual bool cloudSavingActive() const = 0;
  /// True while a bearer token is stored for the logged-in user.
  virtual bool HasApiToken() const = 0;
  /// Uploads the current progress; the reply reaches the store's Cloud* callbacks later.
  virtual void TryStore() = 0;
  /// Forgets the stored token and e-mail.
  virtual void TryLogout() = 0;

 protected:
  ~ProgressCloud() = default;
};

}  // namespace rc
