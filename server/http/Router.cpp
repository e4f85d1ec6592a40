/*
 * Finds the route for a request and runs its handler. Patterns are split into segments once, when
 * added; resolve then tries the routes in the order they were added, and the first that fits both
 * path and method wins. Its result carries either a handler or the status and Allow list of a
 * refusal, which invoke turns into an answer. The two steps are separate so that a caller can
 * choose the thread for the handler in between.
 */
#include "http/Router.h"

namespace rc::cloud {
namespace {

std::vector<std::string> splitPath(std::string_view path) {
  std::vector<std::string> segments;
  if (path.starts_with('/')) path.remove_prefix(1);
  while (true) {
    const std::size_t slash = path.find('/');
    // Empty segments are kept: "/" gives one empty segment and "/a/" gives "a" and "", so a
    // trailing slash counts.
    segments.emplace_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return segments;
}

// The size check leaves "{}" an ordinary literal, as it has no name to capture under.
bool isParameter(std::string_view segment) { return segment.size() > 2 && segment.front() == '{' && segment.back() == '}'; }

bool isRest(std::string_view segment) { return isParameter(segment) && segment.ends_with("...}"); }

std::string parameterName(std::string_view segment) {
  segment = segment.substr(1, segment.size() - 2);
  if (segment.ends_with("...")) segment.remove_suffix(3);
  return std::string(segment);
}

void appendMethod(std::string& allow, std::string_view method) {
  if (allow.find(method) != std::string::npos) return;
  if (!allow.empty()) allow += ", ";
  allow += method;
}

}  // namespace

void Router::add(std::string_view method, std::string_view pattern, Handler handler, Runs runs) {
  routes_.push_back(Route{std::string(method), std::string(pattern), splitPath(pattern), std::move(handler), runs});
}

void Router::get(std::string_view pattern, Handler handler, Runs runs) { add("GET", pattern, std::move(handler), runs); }
void Router::post(std::string_view pattern, Handler handler, Runs runs) { add("POST", pattern, std::move(handler), runs); }
void Router::del(std::string_view pattern, Handler handler, Runs runs) { add("DELETE", pattern, std::move(handler), runs); }

bool Router::matches(const Route& route, std::string_view path, std::vector<std::pair<std::string, std::string>>& params) {
  if (!path.starts_with('/')) return false;
  // The caller reuses one vector for all routes, so captures from a route that failed halfway must
  // go.
  params.clear();
  std::string_view rest = path.substr(1);
  for (std::size_t i = 0; i < route.segments.size(); ++i) {
    const std::string& segment = route.segments[i];
    // A rest parameter counts only as the last segment. It takes the remainder with its slashes,
    // even when empty: "/files/{path...}" captures "a/b" from "/files/a/b" and "" from "/files/",
    // but does not match "/files".
    if (isRest(segment) && i + 1 == route.segments.size()) {
      params.emplace_back(parameterName(segment), std::string(rest));
      return true;
    }
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    const bool last = i + 1 == route.segments.size();
    // Path and pattern must end together: a slash left at the last segment means the path is
    // longer, none left before it means the path is shorter.
    if (last != (slash == std::string_view::npos)) return false;
    if (isParameter(segment)) {
      if (part.empty()) return false;
      params.emplace_back(parameterName(segment), std::string(part));
    } else if (part != segment) {
      return false;
    }
    rest = last ? std::string_view() : rest.substr(slash + 1);
  }
  return true;
}

Router::Target Router::resolve(HttpRequest& request) const {
  Target target;
  std::vector<std::pair<std::string, std::string>> params;
  // HEAD is looked up as GET, so GET routes serve both; request.method itself stays HEAD.
  const std::string_view method = request.method == "HEAD" ? std::string_view("GET") : std::string_view(request.method);
  for (const Route& route : routes_) {
    if (!matches(route, request.path, params)) continue;
    if (route.method == method) {
      request.params = std::move(params);
      // The target points at the handler inside the route table, so that entry must stay in place
      // until invoke is done.
      return Target{&route.handler, route.runs, 200, {}, route.pattern};
    }
    // The search goes on, since a later route may share the path and take the method. With GET and
    // DELETE routes on one path, a POST ends with 405 and "GET, HEAD, DELETE".
    target.status = 405;
    appendMethod(target.allow, route.method);
    if (route.method == "GET") appendMethod(target.allow, "HEAD");
  }
  return target;
}

void Router::invoke(const Target& target, const HttpRequest& request, HttpResponse& response) const {
  if (!target.handler) {
    if (target.status == 405) {
      response.setHeader("Allow", target.allow);
      return response.setMessage(405, "This call does not take that method.");
    }
    return response.setMessage(404, "There is no such call.");
  }
  try {
    (*target.handler)(request, response);
  } catch (...) {
    // Drops whatever the handler had set before it threw, so no half-built header or body reaches
    // the client.
    response = HttpResponse{};
    if (onException_) return onException_(std::current_exception(), request, response);
    response.setMessage(500, "The service could not complete the request.");
  }
}

void Router::dispatch(HttpRequest& request, HttpResponse& response) const { invoke(resolve(request), request, response); }

}  // namespace rc::cloud
