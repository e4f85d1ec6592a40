#include "server/CloudService.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <map>

#include "server/RankedRuns.h"

namespace rc::test {

CloudService::CloudService(Backend backend) {
  if (backend == Backend::Postgres) {
    cluster_ = std::make_unique<PostgresCluster>(folder_.path());
    database_ = cluster_->url();
  } else {
    database_ = (folder_.path() / "cloud.sqlite").string();
  }
  process_ = std::make_unique<CloudProcess>(folder_.path(), arguments());
  probe_ = rc::cloud::openDatabase(database_, 2);
}

// The game's own executable replays the reported runs.
std::vector<std::string> CloudService::arguments() const { return {"--db", database_, "--verifier", RC_GAME}; }

CloudService::~CloudService() {
  probe_.reset();
  if (process_) {
    process_->signal(SIGTERM);
    // Waits for the end, so that the process no longer uses the folder or the cluster when those
    // members are destroyed.
    process_->exitCode();
  }
}

CloudService& CloudService::shared(Backend backend) {
  static std::map<Backend, std::unique_ptr<CloudService>> running;
  auto& service = running[backend];
  if (!service) service = std::make_unique<CloudService>(backend);
  return *service;
}

int CloudService::restart(int sig) {
  process_->signal(sig);
  const int code = process_->exitCode();
  process_ = std::make_unique<CloudProcess>(folder_.path(), arguments());
  return code;
}

std::string CloudService::query(const std::string& sql, const std::string& parameter) {
  std::string value;
  probe_->read([&](rc::cloud::SqlConnection& connection) {
    const rc::cloud::SqlRows rows =
        parameter.empty() ? connection.run(sql) : connection.run(sql, {std::string_view(parameter)});
    // Only the first column of the first row is returned, and no rows give an empty string.
    if (!rows.empty()) value = rows.front().text(0);
  });
  return value;
}

void CloudService::execute(const std::string& sql, const std::string& parameter) {
  probe_->write([&](rc::cloud::SqlConnection& connection) {
    if (parameter.empty()) {
      connection.run(sql);
    } else {
      connection.run(sql, {std::string_view(parameter)});
    }
  });
}

std::int64_t CloudService::rank(const std::string& email, std::int64_t score, const std::optional<std::string>& day,
                                const std::string& record) {
  return rankAsVerified(*probe_, email, score, day, record);
}

Account CloudService::registerAccount(const std::string& email, const std::string& password,
                                      const std::string& content) {
  std::string body = R"({"email":)" + jsonString(email) + R"(,"password":)" + jsonString(password) +
                     R"(,"password_confirmation":)" + jsonString(password);
  if (!content.empty()) body += R"(,"content":)" + jsonString(content);
  body += "}";
  // From an address of its own: registrations are limited per address.
  const HttpReply reply = postJson(port(), "/api/register", body, "", freshSource());
  EXPECT_EQ(reply.status, 200) << reply.body;
  const nlohmann::json json = reply.json();
  return Account{email, json.is_object() ? json.value("token", "") : ""};
}

std::string progressJson(double maxScore, int ownedSkins, int coins) {
  std::string skins;
  // Two skins give {"id":1},{"id":2}, with ids counted from 1.
  for (int i = 0; i < ownedSkins; ++i) skins += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i + 1) + "}";
  nlohmann::ordered_json score = maxScore;
  return R"({"maxScore":)" + score.dump() + R"(,"coins":)" + std::to_string(coins) +
         R"(,"ids":[],"activeSkinId":1,"boughtSkins":[)" + skins +
         R"(],"nextNoDuplicates":0,"duplicatesInRow":0,"longetivityIndex":0,"muteMusic":false,"muteSfx":false,)"
         R"("graphicQuality":1,"games_since_reward_ad_1":0,"games_since_reward_ad_2":0,"games_since_reward_ad_3":0})";
}

std::string jsonString(const std::string& text) { return nlohmann::json(text).dump(); }

}  // namespace rc::test
