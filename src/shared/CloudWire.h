#pragma once
// The wire contract between the game's cloud client and the service: the paths of the calls, the
// member names of their bodies and replies, the two answers of a store and the range of the
// numbers a leaderboard reply holds. Both sides name them from here, so a rename is one edit.
//
//   request.url = baseUrl + std::string(rc::shared::wire::kStorePath);
//   if (reply.message == rc::shared::wire::kFetchMe) adopt(reply.content);

#include <cstdint>
#include <string_view>

namespace rc::shared::wire {

// The calls.
inline constexpr std::string_view kRegisterPath = "/api/register";
inline constexpr std::string_view kLoginPath = "/api/login";
inline constexpr std::string_view kStorePath = "/api/store/velnor";
inline constexpr std::string_view kLogoutPath = "/api/logout";
inline constexpr std::string_view kHealthPath = "/api/health";
/// The leaderboards, each by its name after this prefix; the game has one, "leaderboard".
inline constexpr std::string_view kLeaderboardsPath = "/api/leaderboards/";
inline constexpr std::string_view kLeaderboardName = "leaderboard";

// The members of the bodies and replies.
inline constexpr const char* kEmail = "email";
inline constexpr const char* kPassword = "password";
inline constexpr const char* kPasswordConfirmation = "password_confirmation";
inline constexpr const char* kContent = "content";
inline constexpr const char* kMessage = "message";
inline constexpr const char* kToken = "token";
inline constexpr const char* kErrors = "errors";
inline constexpr const char* kScore = "score";
inline constexpr const char* kRank = "rank";
inline constexpr const char* kName = "name";
inline constexpr const char* kEntries = "entries";
inline constexpr const char* kMe = "me";
/// The query parameter of a leaderboard read: how many of the best entries.
inline constexpr std::string_view kLimit = "limit";

// The two answers of a store.
/// The service kept the upload.
inline constexpr std::string_view kUploaded = "uploaded";
/// The service hands back a snapshot that holds at least what the upload holds.
inline constexpr std::string_view kFetchMe = "fetch_me";

/// A score is a whole level count from 0 to this; a rank from 1 to this.
inline constexpr std::int64_t kMaxScore = 2147483647;

}  // namespace rc::shared::wire
