#pragma once
// The JSON bodies the cloud tests write and read, built apart from the tests themselves: the JSON
// library's parser and writer are the slowest code of these tests to compile.

#include <string>

namespace rc::test {

/// A fetch reply that hands the client `content` as the stored snapshot.
std::string fetchMeReply(const std::string& content);
/// The "content" member of a store request's JSON body.
std::string contentOf(const std::string& body);

}  // namespace rc::test
